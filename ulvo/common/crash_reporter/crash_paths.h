// Where the crash reporter and the crash service of an application meet: its
// crash folder in the user's runtime folder, and the service's socket and lock
// in it.

#pragma once

#include <filesystem>
#include <string>

namespace ulvo {

// TMPDIR, or /tmp.
std::filesystem::path GetTempDirectory();
// "NAME Crashes" in XDG_RUNTIME_DIR or else the user's cache folder: folders
// that only the user can create in. In the shared temporary folder, another
// user could make it first, and the service would refuse to start.
std::filesystem::path GetCrashDirectory(const std::string& application_name);
std::filesystem::path GetCrashServiceSocket(
    const std::filesystem::path& crash_directory);
std::filesystem::path GetCrashServiceLock(
    const std::filesystem::path& crash_directory);

}  // namespace ulvo
