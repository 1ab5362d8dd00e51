#include "platform/net/proxy_service.h"

#include <gio/gio.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/async.h"
#include "platform/net/internal/pac_resolver.h"
#include "platform/net/net_errors.h"

namespace net {
namespace {

ProxyList ParseUris(char** uris) {
  ProxyList proxies;
  for (; uris && *uris; ++uris) {
    if (const auto proxy = ProxyServer::FromUri(*uris)) {
      proxies.push_back(*proxy);
    }
  }
  if (proxies.empty()) proxies.emplace_back();
  return proxies;
}

void AskDesktop(const base::Url& url, ProxyService::ResolveCallback done) {
  const HostPort server = HostPort::FromUrl(url);
  if (server.IsLoopback()) return done(OK, {ProxyServer{}});
  const std::string origin = url.scheme() + "://" + server.ToString();
  GProxyResolver* const resolver = g_proxy_resolver_get_default();
  base::CallAsync(
      g_proxy_resolver_lookup_async, resolver, origin.c_str(),
      nullptr)([resolver, done = std::move(done)](GAsyncResult* result) {
    const base::CPtr<char*, g_strfreev> uris(
        g_proxy_resolver_lookup_finish(resolver, result, nullptr));
    done(OK, ParseUris(uris.get()));
  });
}

}  // namespace

ProxyService::ProxyService(std::weak_ptr<URLRequestContext> context,
                           ProxyConfig config)
    : context_(std::move(context)), config_(std::move(config)) {}

ProxyService::~ProxyService() = default;

void ProxyService::SetConfig(ProxyConfig config) {
  config_ = std::move(config);
  if (const auto previous = std::move(pac_resolver_)) {
    for (auto& [url, done] : previous->TakeQueries()) ResolveProxy(url, done);
  }
}

void ProxyService::ResolveProxy(const base::Url& url, ResolveCallback done) {
  if (!url.is_valid()) return done(ERR_INVALID_URL, {});
  if (const auto* rules = std::get_if<ProxyRules>(&config_)) {
    return done(OK, rules->Apply(url));
  }
  const auto* script = std::get_if<PacScript>(&config_);
  if (!script) return AskDesktop(url, std::move(done));
  if (!pac_resolver_) {
    pac_resolver_ = std::make_unique<PacResolver>(context_.lock(), *script);
  }
  pac_resolver_->Resolve({url, std::move(done)});
}

}  // namespace net
