// The settings of one print: which printer, which paper laid out how, which
// pages, and what the printer is asked to do with them. Lengths are device
// units: dots at `dpi`.

#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"

namespace print {

// Pages from 0, `to` included.
struct PageRange {
  int from = 0;
  int to = 0;

  bool operator==(const PageRange&) const = default;
};
using PageRanges = std::vector<PageRange>;

// Every length that printing uses, at one dpi. GTK and CUPS give the page in
// points; they become device units here.
struct DevicePageSetup {
  base::Size physical_size;
  base::Rect printable_area;
  // Within the page: where content goes once the margins are taken off.
  base::Rect content_area;

  bool operator==(const DevicePageSetup&) const = default;
};

// Device units to the inch. The printing context always uses it.
inline constexpr int kDefaultDpi = 300;
// Layout units of the engine to the inch.
inline constexpr int kDesiredDpi = 72;
inline constexpr double kDefaultMinShrink = 1.25;
inline constexpr double kDefaultMaxShrink = 2.0;

// Margins of the "default" type, in points: one centimetre.
inline constexpr double kDefaultMarginPoints = 72 / 2.54;

// In points.
struct PageMargins {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

// The paper, in points as it lies, laid out at `dpi`: the printable area keeps
// off the margins that the printer cannot print on, and the content keeps off
// those of `margin_type`: at least a centimetre and the printer's margins for
// 0, none for 1, the printer's for 2.
DevicePageSetup MakeDevicePageSetup(double width, double height,
                                    const PageMargins& unprintable,
                                    int margin_type, int dpi);

enum class Duplex { kSimplex, kLongEdge, kShortEdge };

struct PrintSettings {
  // The CUPS queue; empty for no printer.
  std::string device_name;
  // Set when the user chose to print to a file: the PDF is written there.
  std::string output_file;

  int dpi = kDefaultDpi;
  int desired_dpi = kDesiredDpi;
  double min_shrink = kDefaultMinShrink;
  double max_shrink = kDefaultMaxShrink;

  // GTK's name of the paper, such as "iso_a4".
  std::string paper_name;
  bool landscape = false;
  DevicePageSetup page_setup_device_units;
  // 0 default margins, 1 none, 2 those of the printable area, 3 custom.
  int margin_type = 0;

  // Empty for all pages.
  PageRanges ranges;
  bool selection_only = false;
  bool should_print_backgrounds = false;
  bool supports_alpha_blend = false;
  std::u16string title;
  std::u16string url;

  int copies = 1;
  bool collate = false;
  Duplex duplex = Duplex::kSimplex;

  void Clear() { *this = {}; }
};

}  // namespace print
