// The plug-ins of a page: our script in each frame finds their elements, and
// this keeps the renderer's end of each instance that the main process starts.
// The renderer client makes it with the RenderView, which owns it, on the
// renderer's main thread.

#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/renderer/render_view.h"
#include "platform/plugin/renderer_ppapi_host.h"

namespace plugin {

class PagePlugins final : public engine::RenderViewObserver {
 public:
  // What the plug-ins ask of the product in a renderer. It outlives them.
  class Client {
   public:
    // False spares the page's documents the watch for plug-in elements: none
    // of them could start one.
    virtual bool MayCreatePlugins() = 0;
    // True keeps an element of the type from starting a plug-in.
    virtual bool OverrideCreatePlugin(const std::string& mime_type) = 0;
    // A plug-in instance has started in the page; its hosts are to be added
    // now.
    virtual void DidCreatePepperPlugin(RendererPpapiHost& host) = 0;

   protected:
    virtual ~Client() = default;
  };

  PagePlugins(engine::RenderView& view, Client& client);
  PagePlugins(const PagePlugins&) = delete;
  ~PagePlugins();

 private:
  struct Instance {
    uint64_t frame_id;
    std::unique_ptr<RendererPpapiHost> host;
  };

  // engine::RenderViewObserver:
  void DidClearWindowObject(const engine::RenderFrame& frame) override;
  void OnMessageReceived(const ipc::Message& message) override;

  int32_t Create(uint64_t frame_id, const engine::ScriptContext& context,
                 std::span<engine::ScriptValue> arguments);
  void Destroy(int32_t id, bool tell_main_process);

  engine::RenderView& view_;
  Client& client_;
  std::map<int32_t, Instance> instances_;
};

}  // namespace plugin
