// The job-settings dictionary that the script library builds to print to PDF,
// and its reading into print settings. No printer takes part. Keys:
//
//   "requestID"                 integer, names a request to print to PDF
//   "mediaSize"                 GTK's name of the paper; "iso_a4" if absent
//   "landscape"                 bool
//   "marginsType"               0 default margins, 1 none, 2 minimum
//   "shouldPrintBackgrounds"    bool
//   "shouldPrintSelectionOnly"  bool
//   "pageRange"                 [{"from", "to"}], pages from 0, `to` included
//
// An unknown paper or margins type, or a key of the wrong type, is an error.

#pragma once

#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/print/print_settings.h"

namespace print {

// No page beyond this is ever asked for, however large a range is.
inline constexpr int kMaxPageNumber = 10000;

// Null, with the reason, for settings that cannot be printed.
std::optional<PrintSettings> ReadJobSettings(const base::Value& job_settings,
                                             std::string* error);

}  // namespace print
