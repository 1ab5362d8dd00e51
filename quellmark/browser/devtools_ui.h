// Serves the developer-tools front end, which comes with the engine, under
// "chrome-devtools://devtools/bundled/". The job factory of each browser
// context holds it. IO thread.

#pragma once

#include <string>

#include "platform/net/url_request_job_factory.h"

namespace quellmark {

inline constexpr char kDevToolsScheme[] = "chrome-devtools";

class FrontendDataSource : public net::ProtocolHandler {
 public:
  // The path after the host, without its query and fragment.
  static std::string PathWithoutParams(const std::string& path);
  static std::string GetMimeType(const std::string& path);

  // net::ProtocolHandler:
  std::unique_ptr<net::URLRequestJob> MaybeCreateJob(
      net::URLRequest* request) const override;
};

}  // namespace quellmark
