#include "ulvo/browser/ulvo_browser_context.h"

#include "platform/engine/content_client.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/pref_names.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {

UlvoBrowserContext::UlvoBrowserContext(const std::string& partition,
                                       bool in_memory)
    : quellmark::BrowserContext(partition, in_memory) {}

std::shared_ptr<UlvoBrowserContext> UlvoBrowserContext::From(
    const std::string& partition, bool in_memory) {
  return std::static_pointer_cast<UlvoBrowserContext>(
      quellmark::BrowserContext::From(partition, in_memory));
}

std::string UlvoBrowserContext::GetUserAgent() const {
  const auto& client = engine::ContentClient::Get();
  std::string name = Browser::Get().GetName();
  std::erase(name, ' ');
  if (name == kProductName) return client.GetUserAgent();
  return engine::BuildUserAgentFromProduct(
      name + '/' + Browser::Get().GetVersion() + ' ' + client.GetProduct() +
      ' ' + kProductName + '/' + kProductVersion);
}

void UlvoBrowserContext::RegisterPrefs(quellmark::PrefRegistry& registry) {
  registry[prefs::kSelectFileLastDirectory] = "";
  registry[prefs::kDownloadDefaultDirectory] = "";
}

}  // namespace ulvo
