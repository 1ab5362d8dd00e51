// Vantorin's browser context, the only kind there is.

#pragma once

#include "quellmark/browser/browser_context.h"
#include "ulvo/browser/net/protocol_job_factory.h"
#include "ulvo/browser/net/ulvo_cert_verifier.h"
#include "ulvo/browser/ulvo_download_manager_delegate.h"
#include "ulvo/browser/web_view_manager.h"

namespace ulvo {

class UlvoBrowserContext : public quellmark::BrowserContext {
 public:
  UlvoBrowserContext(const std::string& partition, bool in_memory);

  static std::shared_ptr<UlvoBrowserContext> From(const std::string& partition,
                                                  bool in_memory);

  // Names the application as well as Vantorin.
  std::string GetUserAgent() const override;

  // Filled with the built-in schemes. To be used on the IO thread only.
  const std::shared_ptr<ProtocolJobFactory>& job_factory();
  UlvoCertVerifier& cert_verifier() { return *cert_verifier_; }

  void AllowNTLMCredentialsForAllDomains(bool allow) {
    allow_ntlm_everywhere_ = allow;
  }

  // quellmark::BrowserContext:
  bool IsHttpCacheEnabled() const override;
  bool AllowNTLMForDomain(const base::Url&) const override {
    return allow_ntlm_everywhere_;
  }
  engine::DownloadManagerDelegate* GetDownloadManagerDelegate() override;
  // Made on the first request.
  WebViewManager* GetGuestManager() override;

 private:
  // quellmark::BrowserContext:
  void RegisterPrefs(quellmark::PrefRegistry& registry) override;
  std::shared_ptr<net::URLRequestJobFactory> CreateJobFactory() override;
  std::shared_ptr<net::CertVerifier> CreateCertVerifier() override {
    return cert_verifier_;
  }
  net::SSLConfig CreateSSLConfig() override;

  std::shared_ptr<ProtocolJobFactory> job_factory_;
  const std::shared_ptr<UlvoCertVerifier> cert_verifier_ =
      std::make_shared<UlvoCertVerifier>();
  bool allow_ntlm_everywhere_ = false;
  std::unique_ptr<UlvoDownloadManagerDelegate> download_delegate_;
  std::unique_ptr<WebViewManager> guest_manager_;
};

}  // namespace ulvo
