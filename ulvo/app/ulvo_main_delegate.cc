#include "ulvo/app/ulvo_main_delegate.h"

#include <iostream>

#include "services/paths/browser_paths.h"
#include "ulvo/app/ulvo_content_client.h"
#include "ulvo/browser/ulvo_browser_client.h"
#include "ulvo/common/logging.h"
#include "ulvo/common/switches.h"
#include "ulvo/common/ulvo_command_line.h"
#include "ulvo/renderer/ulvo_renderer_client.h"
#include "ulvo/utility/ulvo_content_utility_client.h"

namespace ulvo {
namespace {

bool IsBrowserProcess() {
  return base::CommandLine::ForCurrentProcess()
      .GetSwitchValue(engine::kProcessTypeSwitch)
      .empty();
}

}  // namespace

void UlvoMainDelegate::BasicStartupComplete() {
  // Starts the application's output on a fresh line, after a shell's prompt.
  if (IsBrowserProcess()) std::cout << std::endl;
  UlvoCommandLine::Init(base::CommandLine::ForCurrentProcess().argv());
  InitLogging();
  paths::RegisterPathProvider();
  quellmark::MainDelegate::BasicStartupComplete();
}

void UlvoMainDelegate::PreSandboxStartup() {
  if (!IsBrowserProcess()) return;
  auto& command_line = base::CommandLine::ForCurrentProcess();
  command_line.AppendSwitch(switches::kNoSandbox);
  command_line.AppendSwitch(switches::kAllowFileAccessFromFiles);
}

engine::BrowserClient& UlvoMainDelegate::CreateContentBrowserClient() {
  browser_client_ = std::make_unique<UlvoBrowserClient>();
  return *browser_client_;
}

engine::RendererClient& UlvoMainDelegate::CreateContentRendererClient() {
  renderer_client_ = std::make_unique<UlvoRendererClient>();
  return *renderer_client_;
}

engine::UtilityClient& UlvoMainDelegate::CreateContentUtilityClient() {
  utility_client_ = std::make_unique<UlvoContentUtilityClient>();
  return *utility_client_;
}

std::unique_ptr<engine::ContentClient> UlvoMainDelegate::CreateContentClient() {
  return std::make_unique<UlvoContentClient>();
}

}  // namespace ulvo
