#include "ulvo/renderer/ulvo_renderer_client.h"

#include "platform/base/command_line.h"
#include "platform/base/task_runner.h"
#include "services/plugins/pepper_helper.h"
#include "services/speech/tts_dispatcher.h"
#include "ulvo/common/logging.h"
#include "ulvo/common/switches.h"
#include "ulvo/common/ulvo_command_line.h"
#include "ulvo/renderer/archive_media_file.h"
#include "ulvo/renderer/renderer_node.h"

namespace ulvo {
namespace {

bool HasNodeIntegration() {
  return base::CommandLine::ForCurrentProcess().GetSwitchValue(
             switches::kNodeIntegration) == "true";
}

bool HasPreloadScript() {
  return base::CommandLine::ForCurrentProcess().HasSwitch(
      switches::kPreloadScript);
}

bool CanReachNode() { return HasNodeIntegration() || HasPreloadScript(); }

}  // namespace

bool UlvoRendererClient::SharesMemoryWithPages() const {
  return CanReachNode();
}

std::unique_ptr<engine::MediaFile> UlvoRendererClient::OpenMediaFile(
    const std::filesystem::path& path) const {
  return ArchiveMediaFile::Open(path);
}

void UlvoRendererClient::DidReceiveSwitches() {
  UlvoCommandLine::Init(base::CommandLine::ForCurrentProcess().argv());
  InitLogging();
  // Every document of a page with a preload script starts Node.js, the first
  // as soon as it exists.
  if (HasPreloadScript()) RendererNode::StartAhead();
}

void UlvoRendererClient::RenderViewCreated(engine::RenderView& view) {
  view_ = &view;
  if (CanReachNode()) view.observers().AddObserver(this);
  view_observer_ = std::make_unique<UlvoRenderViewObserver>(view);
  print_helper_ = std::make_unique<printing::PrintWebViewHelper>(view);
}

void UlvoRendererClient::DidCreateScriptContext() {
  // The old environment goes first, so that the new one finds its ports free.
  // But a document can also be replaced while the debugger has paused it.
  if (page_environment_ && page_environment_->IsRunningScript()) {
    base::TaskRunner::Current()->PostNonNestableTask(
        [retired = std::move(page_environment_)] {});
  }
  page_environment_.reset();

  page_environment_ =
      std::make_shared<PageEnvironment>(*view_, HasNodeIntegration());
  if (HasPreloadScript()) page_environment_->Start();
}

std::unique_ptr<engine::RenderViewObserver>
UlvoRendererClient::CreatePagePlugins(engine::RenderView& view) {
  return std::make_unique<plugin::PagePlugins>(view, *this);
}

bool UlvoRendererClient::MayCreatePlugins() {
  // When the page's preferences allow them.
  return base::CommandLine::ForCurrentProcess().HasSwitch(
      switches::kEnablePlugins);
}

bool UlvoRendererClient::OverrideCreatePlugin(const std::string& mime_type) {
  // Guests always have their element.
  if (mime_type == "application/browser-plugin") return false;
  return !MayCreatePlugins();
}

void UlvoRendererClient::DidCreatePepperPlugin(
    plugin::RendererPpapiHost& host) {
  plugins::PepperHelper::DidCreatePepperPlugin(host);
}

std::unique_ptr<engine::SpeechSynthesizer>
UlvoRendererClient::OverrideSpeechSynthesizer(
    engine::RenderView& view, engine::SpeechSynthesizerClient& client) {
  return std::make_unique<speech::TtsDispatcher>(view, client);
}

}  // namespace ulvo
