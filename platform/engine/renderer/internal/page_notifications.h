// The page's side of its notifications: it puts our Notification in place of
// WebKit's in each new document of the page's frames, sends what they show to
// the main process, and hands back what becomes of them. It lives as long as
// the RenderView, on the renderer's main thread.

#pragma once

#include <map>

#include "platform/engine/renderer/render_view.h"
#include "platform/engine/script_context.h"

namespace engine {

class PageNotifications final : public RenderViewObserver {
 public:
  explicit PageNotifications(RenderView& view);
  PageNotifications(const PageNotifications&) = delete;
  ~PageNotifications();

  void Install(const ScriptContext& context);

 private:
  // RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  void Dispatch(int number, int event);

  RenderView& view_;
  int last_number_ = 0;
  // The document's function that reports on each notification, until it ends.
  std::map<int, ScriptObject> dispatchers_;
};

}  // namespace engine
