#include "ulvo/common/crash_reporter/crash_paths.h"

#include <cstdlib>

namespace ulvo {

std::filesystem::path GetTempDirectory() {
  const char* const folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

std::filesystem::path GetCrashDirectory(const std::string& application_name) {
  return GetTempDirectory() / (application_name + " Crashes");
}

std::filesystem::path GetCrashServiceSocket(
    const std::filesystem::path& crash_directory) {
  return crash_directory / "service.socket";
}

std::filesystem::path GetCrashServiceLock(
    const std::filesystem::path& crash_directory) {
  return crash_directory / "service.lock";
}

}  // namespace ulvo
