#include "platform/base/logging.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <system_error>

namespace base {
namespace {

constexpr const char* kSeverityNames[] = {"INFO", "WARNING", "ERROR", "FATAL"};

std::atomic<bool> g_enabled = false;

}  // namespace

void SetLoggingEnabled(bool enabled) { g_enabled = enabled; }

bool IsLoggingEnabled() { return g_enabled; }

LogMessage::LogMessage(LogSeverity severity, int system_error,
                       std::source_location location)
    : severity_(severity), system_error_(system_error) {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  stream_ << '[' << getpid() << ':' << std::put_time(&local, "%m%d/%H%M%S")
          << ':' << kSeverityNames[static_cast<int>(severity)] << ':'
          << std::filesystem::path(location.file_name()).filename().native()
          << '(' << location.line() << ")] ";
}

LogMessage::~LogMessage() {
  if (system_error_ != 0) {
    stream_ << ": " << std::generic_category().message(system_error_);
  }
  stream_ << '\n';
  const std::string_view line = stream_.view();
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (severity_ == LogSeverity::kFATAL) std::abort();
}

}  // namespace base
