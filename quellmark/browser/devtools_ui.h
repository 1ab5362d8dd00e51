// Serves the developer-tools front end, which comes with the engine, under
// "chrome-devtools://devtools/bundled/" and "chrome://devtools/bundled/". The
// job factory of each browser context holds it. IO thread.

#pragma once

#include <optional>
#include <string>

#include "platform/net/url_request_job_factory.h"

namespace quellmark {

// The front end's host is "devtools" under either scheme.
inline constexpr const char* kDevToolsSchemes[] = {"chrome-devtools", "chrome"};

class FrontendDataSource : public net::ProtocolHandler {
 public:
  // The path after the host, without its query and fragment.
  static std::string PathWithoutParams(const std::string& path);
  static std::string GetMimeType(const std::string& path);
  // The engine's file for `path` below "bundled/", if it has one.
  static std::optional<std::string> GetResource(const std::string& path);

  // net::ProtocolHandler:
  std::unique_ptr<net::URLRequestJob> MaybeCreateJob(
      net::URLRequest* request) const override;
};

}  // namespace quellmark
