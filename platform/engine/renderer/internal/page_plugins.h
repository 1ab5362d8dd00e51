// The plug-ins of a page: our script in each frame finds their elements, and
// this keeps the renderer's end of each instance that the main process starts.
// It lives as long as the RenderView, on the renderer's main thread.

#pragma once

#include <webkit2/webkit-web-extension.h>

#include <map>
#include <memory>

#include "platform/engine/renderer/render_view.h"
#include "platform/plugin/renderer_ppapi_host.h"

namespace engine {

class PagePlugins final : public RenderViewObserver {
 public:
  explicit PagePlugins(RenderView& view);
  PagePlugins(const PagePlugins&) = delete;
  ~PagePlugins();

  // For each new document of a frame.
  void Install(WebKitFrame* frame);

 private:
  struct Instance {
    uint64_t frame_id;
    std::unique_ptr<plugin::RendererPpapiHost> host;
  };

  // RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  int32_t Create(uint64_t frame_id, const ScriptContext& context,
                 std::span<ScriptValue> arguments);
  void Destroy(int32_t id, bool tell_main_process);
  void AddAllowedHeaders(WebKitURIRequest* request);

  RenderView& view_;
  std::map<int32_t, Instance> instances_;
};

}  // namespace engine
