// Opens a plug-in's private file system for the renderer of its instance.
// UI thread.

#pragma once

#include <memory>

#include "platform/engine/render_process_host.h"
#include "platform/plugin/browser_ppapi_host.h"

namespace plugins {

class PepperIsolatedFileSystemMessageFilter : public plugin::ResourceHost {
 public:
  // Null if the host cannot name the instance's renderer.
  static std::unique_ptr<PepperIsolatedFileSystemMessageFilter> Create(
      int32_t instance, plugin::BrowserPpapiHost& host);

  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override;

 private:
  PepperIsolatedFileSystemMessageFilter(int render_process_id,
                                        plugin::BrowserPpapiHost& host)
      : render_process_id_(render_process_id), host_(host) {}

  int32_t OpenPluginPrivateFileSystem(plugin::ReplyContext& context);

  const int render_process_id_;
  plugin::BrowserPpapiHost& host_;
};

// Ends a renderer's grants with its channel.
class IsolatedFileSystemGrants : public engine::RenderProcessHost::Filter {
 public:
  explicit IsolatedFileSystemGrants(int render_process_id)
      : render_process_id_(render_process_id) {}
  ~IsolatedFileSystemGrants() override;

  bool OnMessageReceived(const ipc::Message& message) override { return false; }

 private:
  const int render_process_id_;
};

}  // namespace plugins
