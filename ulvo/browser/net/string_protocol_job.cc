#include "ulvo/browser/net/string_protocol_job.h"

namespace ulvo {
namespace {

// A value that would end its header line is ignored, not cut.
std::string GetHeaderText(const base::Value& options, std::string_view key) {
  auto text = base::Find<std::string>(options, key).value_or("");
  return net::HttpHeaders::IsValidValue(text) ? text : "";
}

}  // namespace

net::ResponseInfo GetScriptResponseHead(const base::Value& options) {
  net::ResponseInfo response;
  response.headers.Add("Access-Control-Allow-Origin", "*");
  if (!options.is_object()) return response;
  response.mime_type = GetHeaderText(options, "mimeType");
  response.charset = GetHeaderText(options, "charset");
  if (!response.mime_type.empty()) {
    response.headers.Add("Content-Type", response.mime_type);
  }
  return response;
}

void StringProtocolJob::StartWithOptions(base::Value options) {
  std::string data;
  if (options.is_object()) {
    data = base::Find<std::string>(options, "data").value_or("");
  } else if (options.is_string()) {
    data = options.get<std::string>();
  }
  // Any other answer is an empty body.
  Respond(GetScriptResponseHead(options), std::move(data));
}

}  // namespace ulvo
