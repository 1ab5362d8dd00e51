// How Vantorin presents itself to the engine, in every process.

#pragma once

#include "platform/engine/content_client.h"

namespace ulvo {

class UlvoContentClient : public engine::ContentClient {
 public:
  // engine::ContentClient:
  std::string GetProduct() const override;
  std::string GetUserAgent() const override;
  void AddPepperPlugins(std::vector<plugin::PluginInfo>* plugins) override;
};

}  // namespace ulvo
