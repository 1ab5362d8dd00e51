// One question to a network location service: a JSON body posted to it, and
// either a position or the reason for none, within a deadline. Destroying the
// request cancels it. UI thread.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/body_fetcher.h"

namespace engine {

struct NetworkPosition {
  double latitude = 0;
  double longitude = 0;
  // In metres.
  double accuracy = 0;
};

struct NetworkLocationAnswer {
  std::optional<NetworkPosition> position;
  // Why there is no position; meant for the page.
  std::string error;
  // What the service handed out for the next question; may be empty.
  std::u16string access_token;
};

class NetworkLocationRequest {
 public:
  using Callback = std::function<void(NetworkLocationAnswer)>;

  // The answer comes from a task of its own, and may destroy the request.
  NetworkLocationRequest(std::shared_ptr<net::URLRequestContext> context,
                         const base::Url& service,
                         const std::u16string& access_token, Callback done);
  ~NetworkLocationRequest();

  // What is posted: the service judges by the address the request comes from,
  // since no radio data is at hand here.
  static std::string FormBody(const std::u16string& access_token);
  // Reads a service's answer of `status` with `body`.
  static NetworkLocationAnswer ParseResponse(int status,
                                             const std::string& body);

 private:
  void OnFetched(const net::BodyFetcher::Result& result);

  Callback done_;
  std::unique_ptr<net::BodyFetcher> fetcher_;
};

}  // namespace engine
