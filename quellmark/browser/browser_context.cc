#include "quellmark/browser/browser_context.h"

#include <map>

#include "platform/base/strings.h"
#include "quellmark/browser/browser_client.h"

namespace quellmark {
namespace {

std::filesystem::path GetContextPath(const std::string& partition,
                                     bool in_memory) {
  const auto user_data = std::filesystem::path(std::getenv("HOME")) /
                         ".config" / BrowserClient::Get().GetApplicationName();
  if (in_memory || partition.empty()) return user_data;
  return user_data / "Partitions" /
         base::PercentEscape(base::ToLowerAscii(partition),
                             " \"#%:<>?[]\\^`{}|");
}

}  // namespace

std::shared_ptr<BrowserContext> BrowserContext::From(
    const std::string& partition, bool in_memory) {
  static std::map<std::pair<std::string, bool>, std::weak_ptr<BrowserContext>>
      contexts;
  std::weak_ptr<BrowserContext>& entry = contexts[{partition, in_memory}];
  if (auto context = entry.lock()) return context;
  auto context =
      BrowserClient::Get().CreateBrowserContext(partition, in_memory);
  entry = context;
  return context;
}

BrowserContext::BrowserContext(const std::string& partition, bool in_memory)
    : engine::BrowserContext(GetContextPath(partition, in_memory), in_memory) {}

}  // namespace quellmark
