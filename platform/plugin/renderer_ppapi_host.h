// A renderer's end of one plug-in instance: the element that shows it in its
// frame, the pictures and memory that it shares with the plug-in, and the hosts
// of its resources, which the product's factories make. The renderer's page
// plug-ins own it, on the renderer's main thread.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/script_context.h"
#include "platform/ipc/channel.h"
#include "platform/plugin/plugin_messages.h"
#include "platform/plugin/resource_host.h"
#include "platform/plugin/shared_buffer.h"

namespace plugin {

struct GlyphRun;

// Hears of a context menu that an instance has shown.
class ContextMenuClient {
 public:
  virtual void OnMenuAction(int request_id, uint32_t action) = 0;
  virtual void OnMenuClosed(int request_id) = 0;

 protected:
  virtual ~ContextMenuClient() = default;
};

// Messages to the instance rather than to a resource. Answers whether the
// message was the filter's.
class InstanceMessageFilter {
 public:
  virtual ~InstanceMessageFilter() = default;
  virtual bool OnInstanceMessageReceived(int32_t instance,
                                         const HostMessage& message,
                                         CallResult& reply) = 0;
};

struct UrlRequest {
  std::string url;
  std::string method;
  std::string headers;
  std::string body;
};

// What hosts may ask of the instance in its page. It goes with its element,
// before its hosts do.
class PluginInstance {
 public:
  PluginInstance(ipc::Channel& channel, engine::ScriptContext frame,
                 engine::ScriptObject handlers);
  PluginInstance(const PluginInstance&) = delete;
  ~PluginInstance();

  // The id that its frame uses for the menu, which the frame's client hears
  // of; 0 if the frame cannot show it.
  int ShowContextMenu(const base::Point& point,
                      const std::vector<engine::MenuEntry>& entries,
                      ContextMenuClient& client);
  void CancelContextMenu(int request_id);

  void Navigate(const UrlRequest& request, const std::string& target,
                bool from_user_action);
  bool IsRectTopmost(const base::Rect& rect);
  void SetAlwaysOnTop(bool on_top);
  // Whether the change may happen; it does, soon.
  bool FlashSetFullscreen(bool fullscreen);

  // Into a picture of the instance; false without one, or on failure.
  bool DrawGlyphs(int32_t image, const GlyphRun& run);

  // For the page's plug-ins.
  void SetGestureRunner(std::function<void(std::function<void()>)> runner) {
    run_with_gesture_ = std::move(runner);
  }
  int32_t CreateImage(int32_t width, int32_t height, std::string* name);
  int32_t Paint(int32_t image);
  void Crashed();
  engine::ScriptContext& frame() { return frame_; }

 private:
  struct Image {
    int32_t width;
    int32_t height;
    std::unique_ptr<SharedBuffer> buffer;
  };

  engine::ScriptValue CallHandler(
      const char* name, std::initializer_list<engine::ScriptValue> arguments);

  ipc::Channel& channel_;
  engine::ScriptContext frame_;
  engine::ScriptObject handlers_;
  std::vector<int> menus_;
  std::function<void(std::function<void()>)> run_with_gesture_;
  int32_t last_image_ = 0;
  std::map<int32_t, Image> images_;
  base::WeakPtrFactory<PluginInstance> weak_factory_{this};
};

// For the page's plug-ins: the menu messages, and the headers that a
// navigation of a plug-in adds to its request.
bool DispatchMenuMessage(const ipc::Message& message);
std::optional<std::string> TakeNavigationHeaders(const std::string& url);

class RendererPpapiHost {
 public:
  RendererPpapiHost(int32_t instance, std::unique_ptr<PluginInstance> plugin,
                    ipc::Channel& channel);
  RendererPpapiHost(const RendererPpapiHost&) = delete;
  ~RendererPpapiHost();

  bool IsValidInstance(int32_t instance) const {
    return instance == instance_ && plugin_ != nullptr;
  }
  bool HasPermission(uint32_t bit) const { return (permissions_ & bit) != 0; }
  // Null once it has gone.
  PluginInstance* GetPluginInstance(int32_t instance) const {
    return IsValidInstance(instance) ? plugin_.get() : nullptr;
  }
  // The channel to the main process.
  ipc::Channel& channel() const { return channel_; }

  void AddHostFactory(std::unique_ptr<ResourceHostFactory> factory);
  void AddInstanceMessageFilter(std::unique_ptr<InstanceMessageFilter> filter);

  // A reply after the host's answer, sent through the main process.
  void SendReply(int32_t resource, uint32_t message, int32_t result,
                 const std::string& params = {});

  // Memory that the plug-in may map, registered under a handle id of this
  // instance; -1 without it.
  int32_t RegisterSharedMemory(std::unique_ptr<SharedBuffer> buffer);

  // For the page's plug-ins.
  void SetPermissions(uint32_t permissions) { permissions_ = permissions; }
  CallResult OnRequest(int32_t resource, uint32_t type,
                       const std::string& params);
  void ReleaseResource(int32_t resource) { resources_.erase(resource); }
  // The element has gone, or the process that served it.
  void InstanceGone();

 private:
  const int32_t instance_;
  std::unique_ptr<PluginInstance> plugin_;
  ipc::Channel& channel_;
  uint32_t permissions_ = 0;
  std::vector<std::unique_ptr<ResourceHostFactory>> factories_;
  std::vector<std::unique_ptr<InstanceMessageFilter>> filters_;
  std::map<int32_t, std::unique_ptr<ResourceHost>> resources_;
  int32_t last_shared_memory_ = 0;
  std::map<int32_t, std::unique_ptr<SharedBuffer>> shared_memory_;
  base::WeakPtrFactory<RendererPpapiHost> weak_factory_{this};
};

}  // namespace plugin
