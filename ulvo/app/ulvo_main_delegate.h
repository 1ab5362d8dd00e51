// Vantorin's start-up in every process that takes part in showing pages. It
// lives on the stack of the entry.

#pragma once

#include <memory>

#include "quellmark/common/main_delegate.h"

namespace ulvo {

class UlvoMainDelegate : public quellmark::MainDelegate {
 public:
  // quellmark::MainDelegate:
  void BasicStartupComplete() override;
  void PreSandboxStartup() override;
  engine::BrowserClient& CreateContentBrowserClient() override;
  engine::RendererClient& CreateContentRendererClient() override;
  engine::UtilityClient& CreateContentUtilityClient() override;
  std::unique_ptr<engine::ContentClient> CreateContentClient() override;

 private:
  std::unique_ptr<engine::BrowserClient> browser_client_;
  std::unique_ptr<engine::RendererClient> renderer_client_;
  std::unique_ptr<engine::UtilityClient> utility_client_;
};

}  // namespace ulvo
