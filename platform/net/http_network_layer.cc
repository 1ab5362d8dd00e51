/*
 * Hands out transactions that refer back to this layer for its parameters and remembered answers,
 * and can load libcurl on a worker beforehand.
 */
#include "platform/net/http_network_layer.h"

#include "platform/base/browser_threads.h"
#include "platform/net/internal/curl_functions.h"
#include "platform/net/internal/network_transaction.h"

namespace net {

std::unique_ptr<HttpTransaction> HttpNetworkLayer::CreateTransaction(
    URLRequestContext* context) {
  return std::make_unique<NetworkTransaction>(*this, *context);
}

void HttpNetworkLayer::Prepare() {
  if (!HasLoadedCurl()) base::WorkerPool()->PostTask([] { HasCurl(); });
}

}  // namespace net
