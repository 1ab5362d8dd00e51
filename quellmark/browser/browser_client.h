// The shell's policy in the main process, and what it needs from the product.
//
// The shell's; platform/engine/browser_client.h is the interface that the
// engine calls (engine::BrowserClient), and ulvo's UlvoBrowserClient extends
// this one.

#pragma once

#include <memory>
#include <string>

#include "platform/engine/browser_client.h"
#include "platform/plugin/plugin_service.h"
#include "quellmark/browser/platform_notification_service.h"

namespace quellmark {

class BrowserContext;

class BrowserClient : public engine::BrowserClient,
                      public plugin::PluginService::Client {
 public:
  BrowserClient() { plugin::PluginService::SetClient(this); }

  static BrowserClient& Get() {
    return static_cast<BrowserClient&>(engine::BrowserClient::Get());
  }

  // Names the folder of the user's data, unless the application has chosen one.
  virtual std::string GetApplicationName() const = 0;

  // engine::BrowserClient:
  const engine::Limits& GetLimits() const override;
  engine::NotificationService* GetPlatformNotificationService() override {
    return &PlatformNotificationService::GetInstance();
  }
  // The pages' plug-ins.
  bool OnRendererMessage(engine::Page& page, engine::RenderProcessHost& host,
                         const ipc::Message& message) override {
    return plugin::PluginService::Get().OnRendererMessage(page, host, message);
  }
  void RenderProcessGone(int render_process_id) override {
    plugin::PluginService::Get().RendererGone(render_process_id);
  }

  // For BrowserContext::From, which is how everyone else gets a context.
  virtual std::shared_ptr<BrowserContext> CreateBrowserContext(
      const std::string& partition, bool in_memory) = 0;
};

}  // namespace quellmark
