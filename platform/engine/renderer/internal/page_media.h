// The page's side of its capture devices: it puts our getUserMedia in front of
// WebKit's in each new document of the page's frames, has the main process
// decide what each request gets, and brings the pictures of captured screens
// and windows to the documents. It lives as long as the RenderView, on the
// renderer's main thread.

#pragma once

#include <map>
#include <string>

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/render_view.h"
#include "platform/engine/script_context.h"

namespace engine {

class PageMedia final : public RenderViewObserver {
 public:
  explicit PageMedia(RenderView& view);
  PageMedia(const PageMedia&) = delete;
  ~PageMedia();

  void Install(const ScriptContext& context);

 private:
  struct Capture {
    ScriptObject deliver;
    std::string source;
    int max_width;
    int max_height;
    // The picture that `deliver` was told of, until it is taken.
    std::string pixels;
  };

  // RenderViewObserver:
  void DidCreateScriptContext() override;
  void OnMessageReceived(const ipc::Message& message) override;

  void Answer(int number, int result,
              const std::vector<MediaDeviceGrant>& devices);
  void Deliver(int number, int width, int height, std::string pixels);

  RenderView& view_;
  int last_number_ = 0;
  // The document's functions that wait for answers, and its captures.
  std::map<int, ScriptObject> answers_;
  std::map<int, Capture> captures_;
};

}  // namespace engine
