// The map from scheme to handler behind every load of a browser context. The
// context fills it, and the protocol module changes it later. Once the request
// context has it, it is used on the IO thread only.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/net/url_request_job_factory.h"

namespace ulvo {

class ProtocolJobFactory : public net::URLRequestJobFactory {
 public:
  // Hears of each scheme that enters or leaves the map.
  using SchemeCallback =
      std::function<void(const std::string& scheme, bool handled)>;

  explicit ProtocolJobFactory(SchemeCallback on_change)
      : on_change_(std::move(on_change)) {}

  // Adds a scheme, or with null removes it. False if there is nothing to do.
  bool SetProtocolHandler(const std::string& scheme,
                          std::unique_ptr<net::ProtocolHandler> handler);
  // Answers the previous handler. Without one, nothing is stored.
  std::unique_ptr<net::ProtocolHandler> ReplaceProtocol(
      const std::string& scheme, std::unique_ptr<net::ProtocolHandler> handler);

  bool HasProtocolHandler(const std::string& scheme) const;
  // The network schemes always count as handled.
  bool IsHandledProtocol(const std::string& scheme) const;

  // net::URLRequestJobFactory:
  std::unique_ptr<net::URLRequestJob> CreateJobWithHandler(
      const std::string& scheme, net::URLRequest* request) const override;
  bool IsHandledURL(const base::Url& url) const override;
  bool IsSafeRedirectTarget(const base::Url& location) const override;

 private:
  const SchemeCallback on_change_;
  std::map<std::string, std::unique_ptr<net::ProtocolHandler>> handlers_;
};

}  // namespace ulvo
