// Vantorin's answers to the engine in a renderer.

#pragma once

#include <memory>

#include "platform/engine/renderer/renderer_client.h"
#include "platform/plugin/page_plugins.h"
#include "ulvo/renderer/page_environment.h"
#include "ulvo/renderer/printing/print_web_view_helper.h"
#include "ulvo/renderer/ulvo_render_view_observer.h"

namespace ulvo {

class UlvoRendererClient : public engine::RendererClient,
                           public engine::RenderViewObserver,
                           public plugin::PagePlugins::Client {
 public:
  // engine::RendererClient:
  bool SharesMemoryWithPages() const override;
  std::unique_ptr<engine::MediaFile> OpenMediaFile(
      const std::filesystem::path& path) const override;
  void DidReceiveSwitches() override;
  void RenderViewCreated(engine::RenderView& view) override;
  std::unique_ptr<engine::RenderViewObserver> CreatePagePlugins(
      engine::RenderView& view) override;
  std::unique_ptr<engine::SpeechSynthesizer> OverrideSpeechSynthesizer(
      engine::RenderView& view,
      engine::SpeechSynthesizerClient& client) override;

  // plugin::PagePlugins::Client:
  bool MayCreatePlugins() override;
  bool OverrideCreatePlugin(const std::string& mime_type) override;
  void DidCreatePepperPlugin(plugin::RendererPpapiHost& host) override;

 private:
  // engine::RenderViewObserver:
  void DidCreateScriptContext() override;

  engine::RenderView* view_ = nullptr;
  std::shared_ptr<PageEnvironment> page_environment_;
  std::unique_ptr<UlvoRenderViewObserver> view_observer_;
  std::unique_ptr<printing::PrintWebViewHelper> print_helper_;
};

}  // namespace ulvo
