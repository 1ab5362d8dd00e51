#include "platform/engine/renderer/internal/renderer_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "platform/base/command_line.h"
#include "platform/base/hang_up.h"
#include "platform/base/process.h"
#include "platform/base/strings.h"
#include "platform/engine/hooks/garbage_collector.h"
#include "platform/engine/hooks/web_process.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/media_reader.h"
#include "platform/engine/renderer/internal/media_source.h"
#include "platform/engine/renderer/internal/render_view_impl.h"

namespace engine {
namespace {

RendererProcess* g_process = nullptr;

// A renderer that is stuck in script does not notice that its page has gone.
// WebKit would let it spin for ten seconds, and then have it crash.
constexpr std::chrono::seconds kTimeToExitAfterHangUp(2);

base::ScopedFd AdoptSocket() {
  const auto fd = base::ParseNumber<int>(
      base::CommandLine::ForCurrentProcess().GetSwitchValue(
          hooks::kChannelSwitch));
  // The programs that a page starts must not inherit it.
  if (!fd || fcntl(*fd, F_SETFD, FD_CLOEXEC) != 0) {
    std::cerr << "A renderer can only be started by the main process.\n";
    base::ExitProcess(EXIT_FAILURE);
  }
  base::ExitAfterHangUp(*fd, kTimeToExitAfterHangUp);
  return base::ScopedFd(*fd);
}

}  // namespace

RendererProcess::RendererProcess()
    : channel_(
          AdoptSocket(), ipc::Channel::Side::kChild,
          {.on_message = std::bind_front(&RendererProcess::OnMessage, this)}),
      launched_ahead_(base::CommandLine::ForCurrentProcess().HasSwitch(
          hooks::kLaunchedAheadSwitch)) {
  g_process = this;
  SetRendererClipboard(this);
  if (!launched_ahead_) WaitForSwitches();
}

// WebKit sends a page's copy commands to the main process without waiting. It
// does wait for the size of the window, and answers in order.
bool RendererProcess::WaitForCopyCommands() {
  if (!view_) return false;
  view_->GetScriptContext().Evaluate("outerWidth", "vantorin:clipboard");
  return true;
}

bool RendererProcess::Write(desktop::ClipboardType type,
                            desktop::ClipboardItems& items) {
  if (!view_) return false;
  RendererHostMsg_WriteClipboard::Call(
      view_->channel(), type == desktop::ClipboardType::kSelection, items);
  return true;
}

void RendererProcess::Run(RendererClient& client) {
  client_ = &client;
  if (launched_ahead_ || client.SharesMemoryWithPages())
    hooks::DisableHeapCage();
  RegisterMediaSource(client);
  MediaReader::Initialize(channel_);
  if (has_switches_) client.DidReceiveSwitches();
  base::ExitProcess(loop_.RunWith([] {
    return hooks::RunWebProcess(base::CommandLine::ForCurrentProcess().argv());
  }));
}

RenderView* RendererProcess::GetView() {
  return g_process ? g_process->view_.get() : nullptr;
}

RendererClient* RendererProcess::GetClient() {
  return g_process ? g_process->client_ : nullptr;
}

void RendererProcess::OnPageCreated(std::unique_ptr<RenderView::Impl> page) {
  // A further page is one that WebKit keeps for itself, as for a service
  // worker.
  RendererProcess& process = *g_process;
  if (process.view_) return;
  if (!process.has_switches_) {
    // Connected before the view's own handler, which tells the client.
    process.signals_.Connect(webkit_script_world_get_default(),
                             "window-object-cleared",
                             [&process](WebKitWebPage*, WebKitFrame* frame) {
                               if (webkit_frame_is_main_frame(frame))
                                 process.WaitForSwitches();
                             });
  }
  process.view_ =
      std::make_unique<RenderView>(process.channel_, std::move(page));
  if (process.has_switches_) process.client_->RenderViewCreated(*process.view_);
}

void RendererProcess::SetTracing(base::TraceCategories categories) {
  base::TraceLog::Enable(categories, [this](const auto& events) {
    channel_.Send(RendererHostMsg_TraceEvents::Create(events));
  });
  base::TraceLog::Flush();
  channel_.Send(RendererHostMsg_DidSetTracing::Create());
}

void RendererProcess::OnSwitches(const std::vector<std::string>& switches) {
  if (std::exchange(has_switches_, true)) return;
  for (const std::string& text : switches)
    base::CommandLine::ForCurrentProcess().AppendSwitch(text);
  // Before Run, which tells the client then.
  if (!client_) return;
  client_->DidReceiveSwitches();
  if (view_) client_->RenderViewCreated(*view_);
}

void RendererProcess::WaitForSwitches() {
  // The main process sends them before the page's first load, and so before
  // any document of the page's.
  while (!has_switches_) {
    const auto message = channel_.WaitForMessage();
    if (!message) base::ExitProcess(EXIT_FAILURE);
    OnMessage(*message);
  }
}

void RendererProcess::OnMessage(const ipc::Message& message) {
  if (RendererMsg_Switches::Dispatch(
          message, std::bind_front(&RendererProcess::OnSwitches, this)))
    return;
  if (RendererMsg_SetTracing::Dispatch(
          message, std::bind_front(&RendererProcess::SetTracing, this)))
    return;
  if (RendererMsg_MediaSchemes::Dispatch(message, SetMediaSchemes) ||
      MediaReader::OnMessage(message))
    return;
  if (view_)
    view_->observers().Notify(&RenderViewObserver::OnMessageReceived, message);
}

}  // namespace engine

// Called by web_extension.c.
extern "C" [[gnu::visibility("default")]] void
vantorin_initialize_web_extension(WebKitWebExtension* extension) {
  const auto on_page_created = +[](WebKitWebExtension*, WebKitWebPage* page) {
    engine::RendererProcess::OnPageCreated(
        std::make_unique<engine::RenderView::Impl>(page));
  };
  g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created),
                   nullptr);
}
