// Answers the protocol commands that the engine leaves to the embedder: the
// emulation of network conditions, for the page of a target. UI thread.

#pragma once

#include <optional>

#include "platform/base/task_runner.h"
#include "platform/base/value.h"
#include "platform/engine/devtools_agent_host.h"

namespace quellmark {

class DevToolsManagerDelegate {
 public:
  // The response, or none when the engine is to handle the command. For
  // network conditions that it takes, it answers none and runs `applied` on
  // this thread once they hold for the page's requests.
  static std::optional<base::Value> HandleCommand(
      engine::DevToolsAgentHost& host, const base::Value& command,
      base::Closure applied = nullptr);

  // Ends the emulation that a client of `host` started.
  static void ClearNetworkState(engine::DevToolsAgentHost& host);
};

}  // namespace quellmark
