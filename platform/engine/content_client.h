// What the engine asks of the product in every process.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/plugin_info.h"

namespace engine {

class ContentClient {
 public:
  virtual ~ContentClient() = default;

  static ContentClient& Get();
  static void Set(ContentClient* client);

  // Such as "Name/1.0".
  virtual std::string GetProduct() const = 0;
  // For pages that have no user agent of their own.
  virtual std::string GetUserAgent() const = 0;
  // Asked in the main process when a page first embeds a plug-in.
  virtual void AddPepperPlugins(std::vector<PluginInfo>* plugins) {}
};

// A complete user-agent string around `product`.
std::string BuildUserAgentFromProduct(std::string_view product);

}  // namespace engine
