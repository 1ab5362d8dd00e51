// What a page's renderer and the main process say of printing.

#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/base/value.h"
#include "platform/ipc/message.h"

namespace printing {

// How a document is printed; sizes in points. Settings whose document cookie
// is 0 are no valid settings.
struct PrintParams {
  double paper_width = 0;
  double paper_height = 0;
  bool landscape = false;
  double margin_top = 0;
  double margin_right = 0;
  double margin_bottom = 0;
  double margin_left = 0;
  // 0 default margins, 1 none, 2 those of the printable area.
  int margins_type = 0;
  bool should_print_backgrounds = false;
  bool selection_only = false;
  int document_cookie = 0;

  bool IsValid() const {
    return paper_width > 0 && paper_height > 0 && document_cookie > 0;
  }

  static constexpr std::tuple kFields{&PrintParams::paper_width,
                                      &PrintParams::paper_height,
                                      &PrintParams::landscape,
                                      &PrintParams::margin_top,
                                      &PrintParams::margin_right,
                                      &PrintParams::margin_bottom,
                                      &PrintParams::margin_left,
                                      &PrintParams::margins_type,
                                      &PrintParams::should_print_backgrounds,
                                      &PrintParams::selection_only,
                                      &PrintParams::document_cookie};
};

// The settings, and the pages asked for (from 0; none for all of them).
struct PrintPagesParams {
  PrintParams params;
  std::vector<int> pages;

  static constexpr std::tuple kFields{&PrintPagesParams::params,
                                      &PrintPagesParams::pages};
};

struct UpdatePrintSettingsReply {
  PrintPagesParams settings;
  bool canceled = false;

  static constexpr std::tuple kFields{&UpdatePrintSettingsReply::settings,
                                      &UpdatePrintSettingsReply::canceled};
};

// A PDF of the page for script, asked with the job-settings dictionary.
using PrintMsg_PrintPreview = ipc::AsyncMessage<0x010f10, base::Value>;

// The document cookie of the settings in use (0 for none) and the
// job-settings dictionary.
using PrintHostMsg_UpdatePrintSettings =
    ipc::SyncMessage<0x010f11, /*reply*/ UpdatePrintSettingsReply, int,
                     base::Value>;

// The PDF's bytes, the document cookie, the document's page count, whether
// the source can change, and the request id.
using PrintHostMsg_MetafileReadyForPrinting =
    ipc::AsyncMessage<0x010f12, std::string, int, int, bool, int>;

// The document cookie and the request id.
using PrintHostMsg_PrintPreviewFailed = ipc::AsyncMessage<0x010f13, int, int>;

}  // namespace printing
