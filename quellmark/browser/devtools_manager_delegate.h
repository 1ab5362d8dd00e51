// Answers the protocol commands that the engine leaves to the embedder: the
// emulation of network conditions, for the page of a target. UI thread.

#pragma once

#include <optional>

#include "platform/base/value.h"
#include "platform/engine/devtools_agent_host.h"

namespace quellmark {

class DevToolsManagerDelegate {
 public:
  // The response, or none when the engine is to handle the command.
  static std::optional<base::Value> HandleCommand(
      engine::DevToolsAgentHost& host, const base::Value& command);

  // Ends the emulation that a client of `host` started.
  static void ClearNetworkState(engine::DevToolsAgentHost& host);
};

}  // namespace quellmark
