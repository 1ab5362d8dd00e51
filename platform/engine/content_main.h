// The start of every process that takes part in showing pages. ContentMain runs
// the role that the switch "type" names, and asks a delegate for the rest.

#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/engine/browser_client.h"
#include "platform/engine/hooks/spare_handover.h"
#include "platform/engine/renderer/renderer_client.h"
#include "platform/engine/utility_thread.h"

namespace engine {

// Absent in the main process.
inline constexpr char kProcessTypeSwitch[] = "type";
inline constexpr char kRendererProcessType[] = "renderer";
// WebKit's network process, when a spare takes its place.
inline constexpr char kNetworkProcessType[] = "network";

// The whole of a network process, which needs no delegate: the executable may
// run it from a library that holds only the parts of the engine that it needs.
[[noreturn]] void NetworkProcessMain();

// It outlives ContentMain, and owns the clients that it creates.
class MainDelegate {
 public:
  virtual ~MainDelegate() = default;

  // In every process, in this order.
  virtual void BasicStartupComplete() = 0;
  virtual void PreSandboxStartup() = 0;

  // In the process of the matching role.
  virtual BrowserClient& CreateContentBrowserClient() = 0;
  virtual RendererClient& CreateContentRendererClient() = 0;
  virtual UtilityClient& CreateContentUtilityClient() = 0;

  // Runs a role of the product's own, such as a plug-in's, and answers its
  // exit code; nothing for a type that is not the product's.
  virtual std::optional<int> RunProcess(const std::string& type) {
    return std::nullopt;
  }
};

// Answers the exit code, if the role returns at all.
// In the main process, `spares` are the renderers that the executable launched
// for the first windows.
int ContentMain(MainDelegate& delegate,
                std::span<const hooks::LaunchedSpare> spares = {});

}  // namespace engine
