/*
 * Puts a DevToolsNetworkTransaction around each transaction that the network layer creates, all of
 * them sharing one controller.
 */
#include "quellmark/browser/net/devtools_network_transaction_factory.h"

#include "quellmark/browser/net/devtools_network_controller.h"
#include "quellmark/browser/net/devtools_network_transaction.h"

namespace quellmark {

DevToolsNetworkTransactionFactory::DevToolsNetworkTransactionFactory(
    std::shared_ptr<DevToolsNetworkController> controller,
    std::unique_ptr<net::HttpTransactionFactory> network_layer)
    : controller_(std::move(controller)),
      network_layer_(std::move(network_layer)) {}

DevToolsNetworkTransactionFactory::~DevToolsNetworkTransactionFactory() =
    default;

std::unique_ptr<net::HttpTransaction>
DevToolsNetworkTransactionFactory::CreateTransaction(
    net::URLRequestContext* context) {
  // The controller is passed as a plain reference, so a transaction does not keep it alive; this
  // factory's share does so only while the factory exists.
  return std::make_unique<DevToolsNetworkTransaction>(
      *controller_, network_layer_->CreateTransaction(context));
}

}  // namespace quellmark
