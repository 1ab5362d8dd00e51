/*
 * Posts a dump through libcurl and keeps the times of past uploads in a text file, one to a line.
 * SendCrashReport checks that file before it loads the library, then builds the form, performs the
 * request and turns the status into a Result. Only a sent report enters the checkpoint, so failed
 * and rejected attempts do not use up the day's allowance.
 */
#include "platform/crash/report_sender.h"

#include <curl/curl.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/function_table.h"
#include "platform/base/strings.h"

namespace crash {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;

// From libcurl, opened with the first report (see base::FunctionTable).
struct Curl : base::FunctionTable {
  Curl() : FunctionTable("libcurl.so.4") {}
  BASE_FUNCTION(curl_easy_cleanup);
  BASE_FUNCTION(curl_easy_getinfo);
  BASE_FUNCTION(curl_easy_init);
  BASE_FUNCTION(curl_easy_perform);
  BASE_FUNCTION(curl_easy_setopt);
  BASE_FUNCTION(curl_mime_addpart);
  BASE_FUNCTION(curl_mime_data);
  BASE_FUNCTION(curl_mime_filedata);
  BASE_FUNCTION(curl_mime_free);
  BASE_FUNCTION(curl_mime_init);
  BASE_FUNCTION(curl_mime_name);
  BASE_FUNCTION(curl_mime_type);
};

// libcurl may deliver the body in several pieces, so each is appended. Returning anything but the
// full byte count would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

}  // namespace

ReportSender::ReportSender(std::filesystem::path checkpoint,
                           int max_reports_per_day,
                           std::chrono::seconds timeout)
    : checkpoint_(std::move(checkpoint)),
      max_reports_per_day_(max_reports_per_day),
      timeout_(timeout) {}

std::vector<int64_t> ReportSender::ReadCheckpoint() const {
  std::vector<int64_t> uploads;
  const int64_t now = std::time(nullptr);
  std::ifstream file(checkpoint_);
  for (int64_t time; file >> time;) {
    // With `now` at 200000, a time of 113600 has expired and 113601 still counts. Times in the
    // future are dropped, so a clock that was set back does not block uploads. A missing file
    // yields an empty list.
    if (time > now - kDay && time <= now) uploads.push_back(time);
  }
  return uploads;
}

// Replaces the whole file. Expired times vanish here, because the list came from ReadCheckpoint.
void ReportSender::WriteCheckpoint(const std::vector<int64_t>& uploads) const {
  std::ofstream file(checkpoint_, std::ios::trunc);
  for (const int64_t time : uploads) file << time << '\n';
}

ReportSender::Result ReportSender::SendCrashReport(
    const std::string& url,
    const std::map<std::string, std::string>& parameters,
    const std::filesystem::path& dump, std::string* report_id) {
  std::vector<int64_t> uploads = ReadCheckpoint();
  // A limit of zero or less throttles every report.
  if (int(uploads.size()) >= max_reports_per_day_) return Result::kThrottled;

  const Curl* const lib = base::GetFunctions<Curl>();
  if (!lib) return Result::kFailed;
  const std::unique_ptr<CURL, decltype(lib->curl_easy_cleanup)> curl(
      lib->curl_easy_init(), lib->curl_easy_cleanup);
  if (!curl) return Result::kFailed;
  const std::unique_ptr<curl_mime, decltype(lib->curl_mime_free)> form(
      lib->curl_mime_init(curl.get()), lib->curl_mime_free);
  for (const auto& [name, value] : parameters) {
    curl_mimepart* const part = lib->curl_mime_addpart(form.get());
    lib->curl_mime_name(part, name.c_str());
    lib->curl_mime_data(part, value.data(), value.size());
  }
  curl_mimepart* const file = lib->curl_mime_addpart(form.get());
  lib->curl_mime_name(file, "upload_file_minidump");
  // The file's contents are read during the transfer, so the dump must stay in place until
  // curl_easy_perform returns.
  lib->curl_mime_filedata(file, dump.c_str());
  lib->curl_mime_type(file, "application/octet-stream");

  std::string body;
  CURL* const handle = curl.get();
  lib->curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  lib->curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
  lib->curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  lib->curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  lib->curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(timeout_.count()));
  // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
  // several threads.
  lib->curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  lib->curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Success here means only that an answer came; a 404 also gets this far, hence the look at the
  // status.
  if (lib->curl_easy_perform(handle) != CURLE_OK) return Result::kFailed;
  long status = 0;
  lib->curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400 && status < 500) return Result::kRejected;
  if (status < 200 || status >= 300) return Result::kFailed;

  // Only the first line, so that the server cannot forge entries in the log.
  *report_id =
      std::string(base::TrimWhitespace(body.substr(0, body.find('\n'))));
  uploads.push_back(std::time(nullptr));
  WriteCheckpoint(uploads);
  return Result::kSent;
}

}  // namespace crash
