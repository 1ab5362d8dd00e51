// The renderer role: the connection to the main process, and WebKit's web
// process on the message loop. It lives on the stack of ContentMain.

#pragma once

#include <memory>

#include "platform/base/internal/signals.h"
#include "platform/base/message_loop.h"
#include "platform/base/trace_event.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/renderer/render_view.h"
#include "platform/engine/renderer/renderer_client.h"
#include "platform/ipc/channel.h"

namespace engine {

class RendererProcess : private RendererClipboard {
 public:
  // Connects, and completes the process's command line with the switches that
  // the main process sends. Ends the process if there is no main process.
  // A renderer launched ahead of its page gets them later, before its page's
  // first document, and until then shares memory with script as most pages do.
  RendererProcess();

  [[noreturn]] void Run(RendererClient& client);

  // Called by WebKit's web extension.
  static void OnPageCreated(std::unique_ptr<RenderView::Impl> page);

  // Null unless this process is a renderer that has its page.
  static RenderView* GetView();
  // Null before Run.
  static RendererClient* GetClient();

 private:
  // RendererClipboard:
  bool WaitForCopyCommands() override;
  bool Write(desktop::ClipboardType type,
             desktop::ClipboardItems& items) override;

  void SetTracing(base::TraceCategories categories);
  void OnMessage(const ipc::Message& message);
  void OnSwitches(const std::vector<std::string>& switches);
  // Dispatches messages until the switches have come.
  void WaitForSwitches();

  base::MessageLoop loop_;
  ipc::Channel channel_;
  const bool launched_ahead_;
  bool has_switches_ = false;
  RendererClient* client_ = nullptr;
  std::unique_ptr<RenderView> view_;
  base::Signals signals_;
};

}  // namespace engine
