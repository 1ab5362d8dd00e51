#include "platform/engine/content_main.h"

#include <csignal>
#include <iostream>

#include "platform/base/browser_threads.h"
#include "platform/base/command_line.h"
#include "platform/base/message_loop.h"
#include "platform/base/process.h"
#include "platform/desktop/toolkit.h"
#include "platform/engine/hooks/child_processes.h"
#include "platform/engine/hooks/garbage_collector.h"
#include "platform/engine/hooks/spare_renderer.h"
#include "platform/engine/internal/drawing.h"
#include "platform/engine/internal/inspector_server.h"
#include "platform/engine/internal/utility_process.h"
#include "platform/engine/renderer/internal/renderer_process.h"
#include "platform/engine/utility_process_host.h"

namespace engine {
namespace {

[[noreturn]] void BrowserMain(BrowserClient& client,
                              std::span<const hooks::LaunchedSpare> spares) {
  hooks::AdoptSpares(spares, client.GetLimits().unused_renderer_lifetime);
  // Script may end the process at any moment.
  std::at_quick_exit(hooks::EndChildProcesses);
  const std::unique_ptr<BrowserMainParts> parts =
      client.CreateBrowserMainParts();
  parts->PostEarlyInitialization();

  if (!desktop::InitializeToolkit()) {
    std::cerr << "Cannot open the X11 display. Is DISPLAY set?\n";
    base::ExitProcess(EXIT_FAILURE);
  }
  base::MessageLoop loop;
  base::SetUiThread(loop.task_runner());
  // Before the first page: WebKit looks for its inspector server only once.
  InspectorServer::Start();
  parts->PreMainMessageLoopRun();

  int exit_code = EXIT_SUCCESS;
  parts->MainMessageLoopRun(&exit_code);
  loop.Run();

  parts->PostMainMessageLoopRun();
  base::StopBrowserThreads();
  // The libraries' own threads are still running.
  base::ExitProcess(exit_code);
}

}  // namespace

int ContentMain(MainDelegate& delegate,
                std::span<const hooks::LaunchedSpare> spares) {
  const std::string type =
      base::CommandLine::ForCurrentProcess().GetSwitchValue(kProcessTypeSwitch);
  if (type == kNetworkProcessType) NetworkProcessMain();
  // A peer that goes away is an error of the write, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  hooks::MoveGarbageCollectorSignal();
  ChooseDrawing();

  // First, because it completes the command line.
  if (type == kRendererProcessType) {
    LoadSoftwareOpenGlAhead();
    hooks::WaitIfSpare();
  }
  std::optional<RendererProcess> renderer;
  if (type == kRendererProcessType) renderer.emplace();

  delegate.BasicStartupComplete();
  delegate.PreSandboxStartup();

  if (type.empty()) BrowserMain(delegate.CreateContentBrowserClient(), spares);
  if (const std::optional<int> code = delegate.RunProcess(type)) return *code;
  if (renderer) renderer->Run(delegate.CreateContentRendererClient());
  if (type == kUtilityProcessType) {
    UtilityProcess utility;
    utility.Run(delegate.CreateContentUtilityClient());
  }
  std::cerr << "Unknown process type: " << type << '\n';
  return EXIT_FAILURE;
}

}  // namespace engine
