// The start-up of a shell, in every process. A product derives from it and
// supplies its clients.

#pragma once

#include <memory>

#include "platform/engine/content_client.h"
#include "platform/engine/content_main.h"
#include "platform/plugin/plugin_main.h"

namespace quellmark {

class MainDelegate : public engine::MainDelegate {
 public:
  // engine::MainDelegate:
  void BasicStartupComplete() override {
    content_client_ = CreateContentClient();
    engine::ContentClient::Set(content_client_.get());
  }
  std::optional<int> RunProcess(const std::string& type) override {
    if (type == plugin::kPluginProcessType) return plugin::PluginMain();
    return std::nullopt;
  }

 protected:
  virtual std::unique_ptr<engine::ContentClient> CreateContentClient() = 0;

 private:
  std::unique_ptr<engine::ContentClient> content_client_;
};

}  // namespace quellmark
