// Vantorin's answers to the engine in the main process.

#pragma once

#include "platform/engine/render_process_host.h"
#include "quellmark/browser/browser_client.h"
#include "ulvo/browser/certificate_delegate.h"

namespace ulvo {

class UlvoBrowserClient : public quellmark::BrowserClient {
 public:
  static UlvoBrowserClient& Get() {
    return static_cast<UlvoBrowserClient&>(engine::BrowserClient::Get());
  }

  // The schemes that renderers launched from now on treat as standard.
  static void SetCustomSchemes(const std::vector<std::string>& schemes);
  // The folder or archive of the application, from which pages that are no
  // files resolve their modules.
  static void SetApplicationFolder(const std::string& folder);

  // May be null.
  void set_delegate(CertificateDelegate* delegate) { delegate_ = delegate; }

  // quellmark::BrowserClient:
  std::unique_ptr<engine::BrowserMainParts> CreateBrowserMainParts() override;
  void AppendRendererSwitches(base::CommandLine& command_line) override;
  void AppendUtilitySwitches(base::CommandLine& command_line) override;
  void RenderProcessWillLaunch(engine::RenderProcessHost& host) override;
  // plugin::PluginService::Client:
  void DidCreatePpapiPlugin(plugin::BrowserPpapiHost& host) override;
  // quellmark::BrowserClient:
  void AppendExtraCommandLineSwitches(engine::Page& page,
                                      base::CommandLine& command_line) override;
  void OverrideWebkitPrefs(engine::Page& page,
                           engine::WebPreferences& preferences) override;
  void AllowCertificateError(engine::Page* page, const base::Url& url,
                             int error, const net::Certificate& certificate,
                             std::function<void(bool)> done) override;
  void SelectClientCertificate(
      engine::Page* page, const net::HostPort& server,
      const std::vector<net::Certificate>& certificates,
      net::ClientCertificateCallback done) override;
  void RequestLogin(engine::Page* page, const net::RequestInfo& request,
                    const net::AuthChallenge& challenge,
                    net::AuthCallback done) override;
  void HandleExternalProtocol(const base::Url& url) override;
  std::unique_ptr<engine::AccessTokenStore> CreateAccessTokenStore() override;
  std::string GetApplicationName() const override;
  std::shared_ptr<quellmark::BrowserContext> CreateBrowserContext(
      const std::string& partition, bool in_memory) override;

 private:
  CertificateDelegate* delegate_ = nullptr;
};

}  // namespace ulvo
