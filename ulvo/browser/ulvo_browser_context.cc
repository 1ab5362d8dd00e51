#include "ulvo/browser/ulvo_browser_context.h"

#include "platform/base/strings.h"
#include "platform/engine/content_client.h"
#include "platform/net/url_request_data_job.h"
#include "platform/net/url_request_http_job.h"
#include "quellmark/browser/devtools_ui.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/net/ulvo_ssl_config.h"
#include "ulvo/browser/net/zarn/file_scheme_handler.h"
#include "ulvo/browser/pref_names.h"
#include "ulvo/common/switches.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {

UlvoBrowserContext::UlvoBrowserContext(const std::string& partition,
                                       bool in_memory)
    : quellmark::BrowserContext(partition, in_memory) {}

std::shared_ptr<UlvoBrowserContext> UlvoBrowserContext::From(
    const std::string& partition, bool in_memory) {
  return std::static_pointer_cast<UlvoBrowserContext>(
      quellmark::BrowserContext::From(partition, in_memory));
}

std::string UlvoBrowserContext::GetUserAgent() const {
  const auto& client = engine::ContentClient::Get();
  std::string name = Browser::Get().GetName();
  std::erase(name, ' ');
  if (name == kProductName) return client.GetUserAgent();
  // WebKit refuses a user agent that is not made of HTTP tokens.
  const auto to_token = [](const std::string& text) {
    return base::PercentEscape(text, " \"(),/:;<=>?@[\\]{}");
  };
  return engine::BuildUserAgentFromProduct(
      to_token(name) + '/' + to_token(Browser::Get().GetVersion()) + ' ' +
      client.GetProduct() + ' ' + kProductName + '/' + kProductVersion);
}

const std::shared_ptr<ProtocolJobFactory>& UlvoBrowserContext::job_factory() {
  GetRequestContext();
  return job_factory_;
}

std::shared_ptr<net::URLRequestJobFactory>
UlvoBrowserContext::CreateJobFactory() {
  job_factory_ = std::make_shared<ProtocolJobFactory>(NewSchemeCallback());
  job_factory_->SetProtocolHandler(
      "data",
      std::make_unique<net::SimpleProtocolHandler<net::URLRequestDataJob>>());
  job_factory_->SetProtocolHandler("file",
                                   std::make_unique<FileSchemeHandler>());
  for (const char* scheme : quellmark::kDevToolsSchemes) {
    job_factory_->SetProtocolHandler(
        scheme, std::make_unique<quellmark::FrontendDataSource>());
  }
  for (const char* scheme : {"http", "https", "ws", "wss", "ftp"}) {
    job_factory_->SetProtocolHandler(
        scheme,
        std::make_unique<net::SimpleProtocolHandler<net::URLRequestHttpJob>>());
  }
  return job_factory_;
}

net::SSLConfig UlvoBrowserContext::CreateSSLConfig() {
  return GetSSLConfig(base::CommandLine::ForCurrentProcess());
}

bool UlvoBrowserContext::IsHttpCacheEnabled() const {
  return !base::CommandLine::ForCurrentProcess().HasSwitch(
      switches::kDisableHttpCache);
}

engine::DownloadManagerDelegate*
UlvoBrowserContext::GetDownloadManagerDelegate() {
  if (!download_delegate_) {
    download_delegate_ = std::make_unique<UlvoDownloadManagerDelegate>(*this);
  }
  return download_delegate_.get();
}

WebViewManager* UlvoBrowserContext::GetGuestManager() {
  if (!guest_manager_) guest_manager_ = std::make_unique<WebViewManager>();
  return guest_manager_.get();
}

void UlvoBrowserContext::RegisterPrefs(quellmark::PrefRegistry& registry) {
  registry[prefs::kSelectFileLastDirectory] = "";
  registry[prefs::kDownloadDefaultDirectory] = "";
}

}  // namespace ulvo
