#include "quellmark/browser/net/devtools_network_controller.h"

#include "quellmark/browser/net/devtools_network_interceptor.h"
#include "quellmark/browser/net/devtools_network_transaction.h"

namespace quellmark {

DevToolsNetworkController::DevToolsNetworkController()
    : default_interceptor_(std::make_unique<DevToolsNetworkInterceptor>()) {}

DevToolsNetworkController::~DevToolsNetworkController() = default;

void DevToolsNetworkController::SetNetworkState(
    const std::string& client_id,
    std::unique_ptr<DevToolsNetworkConditions> conditions) {
  if (client_id.empty()) {
    if (conditions) default_interceptor_->UpdateConditions(*conditions);
    return;
  }
  const auto entry = interceptors_.find(client_id);
  if (entry == interceptors_.end()) {
    if (!conditions) return;
    auto interceptor = std::make_unique<DevToolsNetworkInterceptor>();
    interceptor->UpdateConditions(*conditions);
    interceptors_.emplace(client_id, std::move(interceptor));
  } else if (conditions) {
    entry->second->UpdateConditions(*conditions);
  } else {
    // Releases what it holds before it goes.
    entry->second->UpdateConditions(DevToolsNetworkConditions(false));
    interceptors_.erase(entry);
  }
}

base::WeakPtr<DevToolsNetworkInterceptor>
DevToolsNetworkController::GetInterceptor(
    DevToolsNetworkTransaction& transaction) {
  // The header reaches the server unless some client is emulated.
  if (interceptors_.empty()) return default_interceptor_->GetWeakPtr();
  transaction.ProcessRequest();
  const auto entry = interceptors_.find(transaction.client_id());
  return entry == interceptors_.end() ? default_interceptor_->GetWeakPtr()
                                      : entry->second->GetWeakPtr();
}

}  // namespace quellmark
