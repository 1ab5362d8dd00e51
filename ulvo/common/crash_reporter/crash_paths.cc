#include "ulvo/common/crash_reporter/crash_paths.h"

#include <cstdlib>

namespace ulvo {

std::filesystem::path GetTempDirectory() {
  const char* const folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

namespace {

// An absolute path, or nothing.
std::filesystem::path GetFolder(const char* variable) {
  const char* const folder = std::getenv(variable);
  return folder && *folder == '/' ? folder : "";
}

}  // namespace

std::filesystem::path GetCrashDirectory(const std::string& application_name) {
  std::filesystem::path base = GetFolder("XDG_RUNTIME_DIR");
  if (base.empty()) base = GetFolder("XDG_CACHE_HOME");
  if (base.empty()) base = GetFolder("HOME") / ".cache";
  // Without HOME either, only the temporary folder is left.
  if (base == ".cache") base = GetTempDirectory();
  return base / (application_name + " Crashes");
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
