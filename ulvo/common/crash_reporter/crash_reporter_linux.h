// The crash reporter of Linux, over the platform's exception handler.

#pragma once

#include "ulvo/common/crash_reporter/crash_reporter.h"

namespace ulvo {

class CrashReporterLinux : public CrashReporter {
 public:
  // An entry longer than this is cut, at a character boundary.
  static constexpr size_t kMaxEntryLength = 63;

 private:
  // CrashReporter:
  void InitBreakpad(const std::string& product_name, const std::string& version,
                    const std::string& company_name,
                    const std::string& submit_url, bool auto_submit,
                    bool skip_system_crash_handler) override;
  void SetUploadParameters() override;
};

}  // namespace ulvo
