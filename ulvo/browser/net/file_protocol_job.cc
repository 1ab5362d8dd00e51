#include "ulvo/browser/net/file_protocol_job.h"

namespace ulvo {

void FileProtocolJob::GetResponseInfo(net::ResponseInfo* response) {
  response->headers.Add("Access-Control-Allow-Origin", "*");
}

void FileProtocolJob::StartWithOptions(base::Value options) {
  std::string path;
  if (options.is_object()) {
    path = base::Find<std::string>(options, "path").value_or("");
  } else if (options.is_string()) {
    path = options.get<std::string>();
  }
  if (path.empty()) return NotifyFailed(net::ERR_NOT_IMPLEMENTED);
  // Taken as it stands; the archive job refuses a path with a NUL in it.
  Initialize(path);
  zarn::URLRequestZarnJob::Start();
}

}  // namespace ulvo
