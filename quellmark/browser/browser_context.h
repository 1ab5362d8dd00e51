// The browser context of one partition. There is one for each name and kind of
// storage, for as long as someone holds it. UI thread only.
//
// The shell's; platform/engine/browser_context.h is the engine's base
// (engine::BrowserContext), which holds the mechanism.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/browser_context.h"
#include "quellmark/browser/net/devtools_network_controller.h"
#include "quellmark/browser/permission_manager.h"
#include "quellmark/browser/pref_service.h"
#include "quellmark/browser/url_request_context_getter.h"

namespace quellmark {

class BrowserContext : public engine::BrowserContext,
                       public URLRequestContextGetter::Delegate {
 public:
  // The empty name on disk is the default context.
  static std::shared_ptr<BrowserContext> From(const std::string& partition,
                                              bool in_memory);

  ~BrowserContext() override;

  PrefService& prefs() { return *prefs_; }

  // URLRequestContextGetter::Delegate:
  // For the IO thread, where tasks that hold it may reach it.
  const std::shared_ptr<DevToolsNetworkController>& GetNetworkController()
      override {
    return network_controller_;
  }

  // engine::BrowserContext:
  const PermissionManager& GetPermissionManager() const override {
    return permission_manager_;
  }
  bool IsStorageUnlimited() const override { return true; }
  std::filesystem::path GetClientCertificateFolder() const override;
  const std::shared_ptr<net::URLRequestContext>& GetRequestContext() override {
    return url_request_context_getter_.GetURLRequestContext();
  }

 protected:
  BrowserContext(const std::string& partition, bool in_memory);

  // Adds the product's preferences, before their file is read.
  virtual void RegisterPrefs(PrefRegistry& registry) {}

 private:
  void InitPrefs();

  // URLRequestContextGetter::Delegate:
  std::unique_ptr<net::CookieStore> CreateCookieStore() override {
    return NewCookieStore();
  }
  std::unique_ptr<net::NetworkPrompts> CreateNetworkPrompts() override {
    return NewNetworkPrompts();
  }

  std::optional<PrefService> prefs_;
  PermissionManager permission_manager_;
  std::shared_ptr<DevToolsNetworkController> network_controller_ =
      std::make_shared<DevToolsNetworkController>();
  URLRequestContextGetter url_request_context_getter_{this};
};

}  // namespace quellmark
