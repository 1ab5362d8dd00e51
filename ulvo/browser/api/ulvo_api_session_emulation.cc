// The methods of a session that emulate network conditions.

#include "platform/base/browser_threads.h"
#include "quellmark/browser/net/devtools_network_controller.h"
#include "ulvo/browser/api/ulvo_api_session.h"

namespace ulvo::api {
namespace {

using quellmark::DevToolsNetworkConditions;

void SetNetworkState(UlvoBrowserContext& context,
                     const DevToolsNetworkConditions& conditions) {
  // The empty client id stands for the whole context.
  base::IoThread()->PostTask(
      [controller = context.GetNetworkController(), conditions] {
        controller->SetNetworkState(
            "", std::make_unique<DevToolsNetworkConditions>(conditions));
      });
}

}  // namespace

void Session::EnableNetworkEmulation(const fenk::Dictionary& options) {
  if (options.GetOr("offline", false)) {
    return SetNetworkState(*browser_context_, DevToolsNetworkConditions(true));
  }
  // Each is 0 when it is missing; a throughput of 0 is unlimited.
  SetNetworkState(
      *browser_context_,
      DevToolsNetworkConditions(false, options.GetOr("latency", 0.0),
                                options.GetOr("downloadThroughput", 0.0),
                                options.GetOr("uploadThroughput", 0.0)));
}

void Session::DisableNetworkEmulation() {
  SetNetworkState(*browser_context_, DevToolsNetworkConditions(false));
}

}  // namespace ulvo::api
