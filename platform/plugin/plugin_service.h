// The plug-ins of the main process: those registered, the processes that run
// them, and their instances in pages. Renderers ask it for instances and relay
// through it to and from the hosts they keep. One for the process, UI thread.

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/engine/page.h"
#include "platform/engine/plugin_info.h"
#include "platform/engine/render_process_host.h"
#include "platform/plugin/browser_ppapi_host.h"

namespace plugin {

class PluginService {
 public:
  // What the plug-ins ask of the product in the main process. It outlives
  // the service.
  class Client {
   public:
    // A plug-in process has started; its hosts are to be added now.
    virtual void DidCreatePpapiPlugin(BrowserPpapiHost& host) {}

   protected:
    virtual ~Client() = default;
  };

  static PluginService& Get();
  // Null before the product has set one.
  static Client* client();
  static void SetClient(Client* client);

  const engine::PluginInfo* FindByPath(const std::filesystem::path& path) const;
  const engine::PluginInfo* FindByMimeType(const std::string& mime_type) const;

  // From a page's renderer: answers whether the message was a plug-in's.
  bool OnRendererMessage(engine::Page& page, engine::RenderProcessHost& host,
                         const ipc::Message& message);
  // The renderer's channel has gone, and with it its instances.
  void RendererGone(int render_process_id);

  // For BrowserPpapiHost.
  std::optional<int> GetRenderProcessId(int32_t instance) const;
  void Relay(int32_t instance, int32_t resource, uint32_t type,
             const std::string& params, std::function<void(CallResult)> done);
  void TellRenderer(int32_t instance, ipc::Message message);
  void ProcessGone(BrowserPpapiHost* process, bool crashed);

 private:
  struct Instance {
    BrowserPpapiHost* process;
    engine::RenderProcessHost* renderer;
    base::WeakPtr<engine::Page> page;
  };
  struct Request {
    int render_process_id;
    std::function<void(CallResult)> done;
  };

  PluginService() = default;

  int32_t CreateInstance(engine::Page& page, engine::RenderProcessHost& host,
                         const InstanceParams& params);
  void DestroyInstance(int render_process_id, int32_t instance);
  // Ends a process that no instance uses any longer.
  void EndIfUnused(BrowserPpapiHost* process);

  // The content client's, once asked.
  const std::vector<engine::PluginInfo>& plugins() const;

  mutable std::optional<std::vector<engine::PluginInfo>> plugins_;
  std::map<std::filesystem::path, std::unique_ptr<BrowserPpapiHost>> processes_;
  int32_t last_instance_ = 0;
  std::map<int32_t, Instance> instances_;
  int32_t last_request_ = 0;
  std::map<int32_t, Request> requests_;
};

}  // namespace plugin
