#include "platform/engine/browser_context.h"

#include "platform/base/browser_threads.h"
#include "platform/engine/internal/browser_context_impl.h"
#include "platform/engine/internal/engine_cookie_store.h"
#include "platform/engine/internal/engine_prompts.h"

namespace engine {
namespace {

WebKitWebsiteDataManager* NewDataManager(const BrowserContext& context) {
  if (context.IsOffTheRecord())
    return webkit_website_data_manager_new_ephemeral();
  // A share of the volume; a negative one stands for WebKit's own limit.
  const double quota = context.IsStorageUnlimited() ? 1 : -1;
  return webkit_website_data_manager_new(
      "origin-storage-ratio", quota, "total-storage-ratio", quota,  //
      "base-data-directory", context.GetPath().c_str(),             //
      "base-cache-directory", (context.GetPath() / "Cache").c_str(), nullptr);
}

}  // namespace

BrowserContext::Impl::Impl(BrowserContext& context)
    : gateway_(context.GetRequestContext()),
      data_manager_(NewDataManager(context)) {
  const base::CPtr<WebKitNetworkProxySettings,
                   webkit_network_proxy_settings_free>
      proxy(webkit_network_proxy_settings_new(gateway_.proxy_uri().c_str(),
                                              nullptr));
  webkit_website_data_manager_set_network_proxy_settings(
      data_manager(), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy.get());
  // Sound only because the gateway is the one peer that WebKit can now reach.
  webkit_website_data_manager_set_tls_errors_policy(
      data_manager(), WEBKIT_TLS_ERRORS_POLICY_IGNORE);
  // Logins come from the application, not from the desktop's key ring.
  webkit_website_data_manager_set_persistent_credential_storage_enabled(
      data_manager(), false);
  WebKitCookieManager* const cookies =
      webkit_website_data_manager_get_cookie_manager(data_manager());
  // Every cookie is taken, those of other sites' frames too, as in the rest of
  // the network stack.
  webkit_cookie_manager_set_accept_policy(cookies,
                                          WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
  // Cookies with an expiry outlive the process; session cookies do not.
  if (!context.IsOffTheRecord()) {
    webkit_cookie_manager_set_persistent_storage(
        cookies, (context.GetPath() / "Cookies").c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  }
}

BrowserContext::BrowserContext(std::filesystem::path path, bool in_memory)
    : path_(std::move(path)), in_memory_(in_memory) {}

BrowserContext::~BrowserContext() { ClearUserData(); }

const std::set<std::string>& BrowserContext::GetSchemes() {
  GetRequestContext();  // Fills the job factory.
  return schemes_;
}

std::unique_ptr<net::NetworkPrompts> BrowserContext::NewNetworkPrompts() {
  return std::make_unique<EnginePrompts>(weak_from_this());
}

std::unique_ptr<net::CookieStore> BrowserContext::NewCookieStore() {
  return std::make_unique<EngineCookieStore>(weak_from_this());
}

std::function<void(const std::string&, bool)>
BrowserContext::NewSchemeCallback() {
  return [set = weak_factory_.Bind(&BrowserContext::SetSchemeHandled)](
             const std::string& scheme, bool handled) {
    if (base::UiThread()->RunsTasksOnCurrentThread())
      return set(scheme, handled);
    base::UiThread()->PostTask([=] { set(scheme, handled); });
  };
}

void BrowserContext::SetSchemeHandled(const std::string& scheme, bool handled) {
  if (!handled) {
    schemes_.erase(scheme);
  } else if (schemes_.insert(scheme).second) {
    scheme_observers_.Notify(&SchemeObserver::OnSchemeAdded, scheme);
  }
}

void BrowserContext::PrepareRenderer() { impl().page_views().Prepare(); }

BrowserContext::Impl& BrowserContext::impl() {
  if (!impl_) impl_ = std::make_unique<Impl>(*this);
  return *impl_;
}

}  // namespace engine
