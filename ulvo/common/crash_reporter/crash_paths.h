// Where the crash reporter and the crash service of an application meet: its
// crash folder in the temporary folder, and the service's socket and lock in
// it.

#pragma once

#include <filesystem>
#include <string>

namespace ulvo {

// TMPDIR, or /tmp.
std::filesystem::path GetTempDirectory();
// "NAME Crashes" in the temporary folder.
std::filesystem::path GetCrashDirectory(const std::string& application_name);
std::filesystem::path GetCrashServiceSocket(
    const std::filesystem::path& crash_directory);
std::filesystem::path GetCrashServiceLock(
    const std::filesystem::path& crash_directory);

}  // namespace ulvo
