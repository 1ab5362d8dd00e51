// The main process's end of one plug-in process: it launches the process,
// keeps the resources of its instances, and answers their messages through
// the product's host factories or the instances' renderers. The plug-in
// service owns it, on the UI thread.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/engine/plugin_info.h"
#include "platform/ipc/channel.h"
#include "platform/plugin/plugin_messages.h"
#include "platform/plugin/resource_host.h"

namespace plugin {

class PluginService;

class BrowserPpapiHost {
 public:
  // Null if the process cannot be started.
  static std::unique_ptr<BrowserPpapiHost> Launch(
      PluginService& service, const engine::PluginInfo& info);
  BrowserPpapiHost(const BrowserPpapiHost&) = delete;
  ~BrowserPpapiHost();

  const engine::PluginInfo& info() const { return info_; }
  int pid() const { return pid_; }

  // Those that the plug-in asked for and may have; 0 until it has asked.
  uint32_t GetPermissions() const { return permissions_; }
  bool HasPermission(uint32_t bit) const { return (permissions_ & bit) != 0; }
  bool IsValidInstance(int32_t instance) const;
  // The renderer of an instance, if the instance is of this process.
  std::optional<int> GetRenderProcessIdForInstance(int32_t instance) const;

  // Asked in turn for each resource that the plug-in creates in this process.
  void AddHostFactoryFilter(std::unique_ptr<ResourceHostFactory> factory);

  void CreateInstance(int32_t instance, const InstanceParams& params);
  void DestroyInstance(int32_t instance);

  // A host in a renderer replies later.
  void SendReply(int32_t resource, uint32_t message, int32_t result,
                 const std::string& params);
  // Whether the resource is that of a renderer that serves `instance`.
  std::optional<int32_t> InstanceOfRendererResource(int32_t resource) const;

 private:
  struct Resource {
    int32_t instance;
    // Null for a resource that a renderer serves.
    std::unique_ptr<ResourceHost> host;
  };

  BrowserPpapiHost(PluginService& service, const engine::PluginInfo& info,
                   base::ScopedFd socket, int pid);

  void OnMessage(const ipc::Message& message);
  void OnClosed();
  void OnCreateResource(int32_t instance, uint32_t type, std::string params,
                        PluginHostMsg_CreateResource::Reply reply);
  void OnCall(int32_t resource, uint32_t type, std::string params,
              PluginHostMsg_Call::Reply reply);
  void OnRelease(int32_t resource);

  PluginService& service_;
  const engine::PluginInfo info_;
  const int pid_;
  uint32_t permissions_ = 0;
  std::vector<int32_t> instances_;
  std::vector<std::unique_ptr<ResourceHostFactory>> factories_;
  int32_t last_resource_ = 0;
  std::map<int32_t, Resource> resources_;
  std::optional<ipc::Channel> channel_;
  base::WeakPtrFactory<BrowserPpapiHost> weak_factory_{this};
};

}  // namespace plugin
