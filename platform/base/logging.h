// Log lines and fatal checks.
//
//   LOG(ERROR) << "Failed to parse header from " << path.native();
//   PLOG(ERROR) << "Failed to open";  // Appends the text of errno.
//   CHECK(!name.empty()) << "optional detail";
//
// Logging is off until SetLoggingEnabled; a failed check is always printed.
//
// The platform's logging itself (base::). ulvo/common/logging.h only turns it
// on for the runtime, as the command line or the environment asks.

#pragma once

#include <source_location>
#include <sstream>

namespace base {

enum class LogSeverity { kINFO, kWARNING, kERROR, kFATAL };

void SetLoggingEnabled(bool enabled);
bool IsLoggingEnabled();

// Collects one line and writes it to standard error when it is destroyed.
class LogMessage {
 public:
  explicit LogMessage(
      LogSeverity severity, int system_error = 0,
      std::source_location location = std::source_location::current());
  ~LogMessage();

  std::ostream& stream() { return stream_; }

 private:
  const LogSeverity severity_;
  const int system_error_;
  std::ostringstream stream_;
};

namespace internal {

// Gives both arms of the conditional in BASE_LOG_IF the type void.
struct Voidify {
  void operator&(std::ostream&) {}
};

}  // namespace internal
}  // namespace base

#define BASE_LOG_IF(condition, severity, system_error)                      \
  !(condition)                                                              \
      ? void()                                                              \
      : ::base::internal::Voidify() &                                       \
            ::base::LogMessage(::base::LogSeverity::severity, system_error) \
                .stream()

#define LOG(severity) BASE_LOG_IF(::base::IsLoggingEnabled(), k##severity, 0)
#define PLOG(severity) \
  BASE_LOG_IF(::base::IsLoggingEnabled(), k##severity, errno)
#define CHECK(condition) \
  BASE_LOG_IF(!(condition), kFATAL, 0) << "Check failed: " #condition ". "
