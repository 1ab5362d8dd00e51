// How Vantorin presents itself to the engine, in every process.

#pragma once

#include "platform/engine/content_client.h"

namespace ulvo {

// The record of the plug-in at `path`, whose version may be short: missing
// parts are filled in from 11.2.999.999.
engine::PluginInfo CreatePepperFlashInfo(const std::filesystem::path& path,
                                         const std::string& version);

class UlvoContentClient : public engine::ContentClient {
 public:
  // engine::ContentClient:
  std::string GetProduct() const override;
  std::string GetUserAgent() const override;
  void AddPepperPlugins(std::vector<engine::PluginInfo>* plugins) override;
};

}  // namespace ulvo
