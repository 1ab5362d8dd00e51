// Makes the transactions of a request context, each one of the network layer
// wrapped so that the context's emulated network conditions apply to it. Made
// with its request context, and used on the IO thread.

#pragma once

#include <memory>

#include "platform/net/http_transaction.h"

namespace quellmark {

class DevToolsNetworkController;

class DevToolsNetworkTransactionFactory : public net::HttpTransactionFactory {
 public:
  DevToolsNetworkTransactionFactory(
      std::shared_ptr<DevToolsNetworkController> controller,
      std::unique_ptr<net::HttpTransactionFactory> network_layer);
  ~DevToolsNetworkTransactionFactory() override;

  // net::HttpTransactionFactory:
  std::unique_ptr<net::HttpTransaction> CreateTransaction(
      net::URLRequestContext* context) override;

 private:
  const std::shared_ptr<DevToolsNetworkController> controller_;
  const std::unique_ptr<net::HttpTransactionFactory> network_layer_;
};

}  // namespace quellmark
