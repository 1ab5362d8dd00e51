// The preferences that Vantorin registers with each browser context.

#pragma once

namespace ulvo::prefs {

// Both are paths, and empty by default.
inline constexpr char kSelectFileLastDirectory[] = "selectfile.last_directory";
inline constexpr char kDownloadDefaultDirectory[] =
    "download.default_directory";

}  // namespace ulvo::prefs
