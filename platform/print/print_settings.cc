/*
 * Turns paper and margins in points into rectangles in device units, rounding each length before
 * it is subtracted.
 */
#include "platform/print/print_settings.h"

#include <algorithm>
#include <cmath>

namespace print {
namespace {

int ToDeviceUnits(double points, int dpi) {
  // At 300 dpi, A4's 595.2756 by 841.8898 points become 2480 by 3508 units.
  return static_cast<int>(std::lround(points * dpi / 72));
}

}  // namespace

DevicePageSetup MakeDevicePageSetup(double width, double height,
                                    const PageMargins& unprintable,
                                    int margin_type, int dpi) {
  const base::Size size{ToDeviceUnits(width, dpi), ToDeviceUnits(height, dpi)};
  const auto inside = [&](const PageMargins& margins) {
    const int left = ToDeviceUnits(margins.left, dpi);
    const int top = ToDeviceUnits(margins.top, dpi);
    // Margins wider than the paper give a width or height of 0, not a negative one.
    return base::Rect{
        left, top,
        std::max(size.width - left - ToDeviceUnits(margins.right, dpi), 0),
        std::max(size.height - top - ToDeviceUnits(margins.bottom, dpi), 0)};
  };
  PageMargins content;
  switch (margin_type) {
    case 1:  // none
      break;
    case 2:  // those of the printable area
      content = unprintable;
      break;
    default:
      // Each side takes the larger: a 10-point hardware margin gives way to 28.35 points, 118
      // units at 300 dpi, while a 40-point one stays.
      content = {std::max(unprintable.top, kDefaultMarginPoints),
                 std::max(unprintable.left, kDefaultMarginPoints),
                 std::max(unprintable.bottom, kDefaultMarginPoints),
                 std::max(unprintable.right, kDefaultMarginPoints)};
  }
  return {.physical_size = size,
          .printable_area = inside(unprintable),
          .content_area = inside(content)};
}

}  // namespace print
