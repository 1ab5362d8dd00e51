// Uploads a minidump to a collection server, as a multipart form with one field
// for each parameter and the dump as "upload_file_minidump", uncompressed, and
// keeps to a number of uploads a day, which a checkpoint file remembers across
// processes. Blocks; one thread at a time.

#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace crash {

class ReportSender {
 public:
  enum class Result {
    // A 2xx answer; its body's first line is the report's id.
    kSent,
    // A 4xx answer.
    kRejected,
    // No answer, or another one.
    kFailed,
    // The day's uploads are spent.
    kThrottled,
  };

  ReportSender(std::filesystem::path checkpoint, int max_reports_per_day,
               std::chrono::seconds timeout);

  Result SendCrashReport(const std::string& url,
                         const std::map<std::string, std::string>& parameters,
                         const std::filesystem::path& dump,
                         std::string* report_id);

 private:
  // The times of the uploads of the last day.
  std::vector<int64_t> ReadCheckpoint() const;
  void WriteCheckpoint(const std::vector<int64_t>& uploads) const;

  const std::filesystem::path checkpoint_;
  const int max_reports_per_day_;
  const std::chrono::seconds timeout_;
};

}  // namespace crash
