// Arms crash reporting in this process for the script that asks: on a crash the
// crash service, a process of this executable, writes a minidump of it, with
// the product, the version, the process type, the platform and the
// application's own parameters, and uploads it. Reads back what was uploaded.
// One for the process, made on first use. The thread of the script.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ulvo {

class CrashReporter {
 public:
  struct UploadedReport {
    int64_t date;  // In seconds since 1970, UTC.
    std::string id;
  };
  using StringMap = std::map<std::string, std::string>;

  static CrashReporter& GetInstance();

  virtual ~CrashReporter() = default;

  // Arms the reporter, or arms it again with the new values.
  void Start(const std::string& product_name, const std::string& company_name,
             const std::string& submit_url, bool auto_submit,
             bool skip_system_crash_handler, const StringMap& extra_parameters);

  // Those of the upload log at `path`, in its order.
  static std::vector<UploadedReport> GetUploadedReports(
      const std::string& path);

 protected:
  CrashReporter();

  virtual void InitBreakpad(const std::string& product_name,
                            const std::string& version,
                            const std::string& company_name,
                            const std::string& submit_url, bool auto_submit,
                            bool skip_system_crash_handler) {}
  virtual void SetUploadParameters() {}

  StringMap upload_parameters_;
  bool is_browser_;

 private:
  void SetUploadParameters(const StringMap& parameters);
};

}  // namespace ulvo
