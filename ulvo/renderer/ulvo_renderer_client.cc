#include "ulvo/renderer/ulvo_renderer_client.h"

#include "platform/base/command_line.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

bool CanReachNode() {
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  return command_line.GetSwitchValue(switches::kNodeIntegration) == "true" ||
         command_line.HasSwitch(switches::kPreloadScript);
}

}  // namespace

bool UlvoRendererClient::SharesMemoryWithPages() const {
  return CanReachNode();
}

void UlvoRendererClient::RenderViewCreated(engine::RenderView& view) {
  view_observer_ = std::make_unique<UlvoRenderViewObserver>(view);
}

}  // namespace ulvo
