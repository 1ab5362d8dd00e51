#include "ulvo/common/crash_reporter/crash_reporter.h"

#include <charconv>

#include "platform/base/command_line.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "ulvo/common/crash_reporter/crash_reporter_linux.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {

CrashReporter& CrashReporter::GetInstance() {
  static auto* const reporter = new CrashReporterLinux;
  return *reporter;
}

CrashReporter::CrashReporter()
    : is_browser_(base::CommandLine::ForCurrentProcess()
                      .GetSwitchValue("type")
                      .empty()) {}

void CrashReporter::Start(const std::string& product_name,
                          const std::string& company_name,
                          const std::string& submit_url, bool auto_submit,
                          bool skip_system_crash_handler,
                          const StringMap& extra_parameters) {
  SetUploadParameters(extra_parameters);
  InitBreakpad(product_name, kProductVersion, company_name, submit_url,
               auto_submit, skip_system_crash_handler);
}

void CrashReporter::SetUploadParameters(const StringMap& parameters) {
  upload_parameters_ = parameters;
  upload_parameters_["process_type"] = is_browser_ ? "browser" : "renderer";
  SetUploadParameters();
}

std::vector<CrashReporter::UploadedReport> CrashReporter::GetUploadedReports(
    const std::string& path) {
  std::vector<UploadedReport> reports;
  const auto contents = base::ReadFileToString(path);
  if (!contents) return reports;
  for (const std::string& piece : base::SplitString(*contents, '\n')) {
    const std::string_view line = base::TrimWhitespace(piece);
    if (line.empty()) continue;
    std::vector<std::string> fields;
    for (const std::string& field : base::SplitString(line, ',')) {
      const std::string_view trimmed = base::TrimWhitespace(field);
      if (!trimmed.empty()) fields.emplace_back(trimmed);
    }
    int64_t date = 0;
    if (fields.size() < 2) continue;
    const char* const end = fields[0].data() + fields[0].size();
    if (std::from_chars(fields[0].data(), end, date).ptr != end) continue;
    reports.push_back({date, fields[1]});
  }
  return reports;
}

}  // namespace ulvo
