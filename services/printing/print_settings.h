// The job-settings dictionary that the script library builds for printing,
// and its reading. Keys:
//
//   "requestID"                 integer, names a request to print to PDF
//   "mediaSize"                 GTK's name of the paper; "iso_a4" if absent
//   "landscape"                 bool
//   "marginsType"               0 default margins, 1 none, 2 minimum
//   "shouldPrintBackgrounds"    bool
//   "shouldPrintSelectionOnly"  bool
//   "pageRange"                 [{"from", "to"}], pages from 0, `to` included

#pragma once

#include <optional>
#include <string>

#include "platform/base/value.h"
#include "services/printing/print_messages.h"

namespace printing {

// No page beyond this is ever asked for, however large a range is.
inline constexpr int kMaxPageNumber = 10000;

// Margins of the "default" type, in points: one centimetre.
inline constexpr double kDefaultMargin = 72 / 2.54;

// Null, with the reason, for settings that cannot be printed. The result has
// no document cookie.
std::optional<PrintPagesParams> ReadJobSettings(const base::Value& settings,
                                                std::string* error);

// A new document cookie: 1, 2, 3 ... for the main process.
int NewDocumentCookie();

}  // namespace printing
