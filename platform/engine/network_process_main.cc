// Apart from ContentMain, so that a library that runs only this role links
// nothing else of the engine.

#include <csignal>

#include "platform/base/command_line.h"
#include "platform/base/process.h"
#include "platform/engine/content_main.h"
#include "platform/engine/hooks/garbage_collector.h"
#include "platform/engine/hooks/spare_renderer.h"
#include "platform/engine/hooks/web_process.h"

namespace engine {

void NetworkProcessMain() {
  // A peer that goes away is an error of the write, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  hooks::MoveGarbageCollectorSignal();
  hooks::WaitIfSpare();
  // As a renderer does, it ends without running the exit handlers of the
  // libraries that it has loaded but does not use.
  base::ExitProcess(
      hooks::RunNetworkProcess(base::CommandLine::ForCurrentProcess().argv()));
}

}  // namespace engine
