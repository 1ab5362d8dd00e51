// Decides which conditions hold for a request: those of the whole browser
// context, or those of the developer-tools client that the request names. The
// browser context makes it on the UI thread; from then on it lives on the IO
// thread, shared by the context and its transaction factory.

#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/weak_ptr.h"
#include "quellmark/browser/net/devtools_network_conditions.h"

namespace quellmark {

class DevToolsNetworkInterceptor;
class DevToolsNetworkTransaction;

class DevToolsNetworkController {
 public:
  DevToolsNetworkController();
  ~DevToolsNetworkController();
  DevToolsNetworkController(const DevToolsNetworkController&) = delete;

  // The empty id stands for the whole context. For another, null conditions
  // end that client's emulation.
  void SetNetworkState(const std::string& client_id,
                       std::unique_ptr<DevToolsNetworkConditions> conditions);

  // May take the client's id out of the transaction's request.
  base::WeakPtr<DevToolsNetworkInterceptor> GetInterceptor(
      DevToolsNetworkTransaction& transaction);

 private:
  const std::unique_ptr<DevToolsNetworkInterceptor> default_interceptor_;
  std::unordered_map<std::string, std::unique_ptr<DevToolsNetworkInterceptor>>
      interceptors_;
};

}  // namespace quellmark
