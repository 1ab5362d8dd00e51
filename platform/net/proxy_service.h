// Tells which proxies lead to a URL. A request context owns it. It is made on
// any thread and used on the IO thread.

#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "platform/base/url.h"
#include "platform/net/proxy_rules.h"

namespace net {

class PacResolver;
struct URLRequestContext;

// The desktop's settings, which never apply to loopback addresses.
struct SystemProxies {};

struct PacScript {
  base::Url url;
  // Whether requests fail, rather than go direct, if the script is of no use.
  bool mandatory = false;
};

using ProxyConfig = std::variant<SystemProxies, ProxyRules, PacScript>;

class ProxyService {
 public:
  // With OK the list is not empty.
  using ResolveCallback = std::function<void(int error, ProxyList proxies)>;

  // Scripts are fetched through `context`.
  ProxyService(std::weak_ptr<URLRequestContext> context, ProxyConfig config);
  ~ProxyService();

  // Questions that are waiting for a script are answered by the new `config`.
  void SetConfig(ProxyConfig config);

  // `done` may run before this returns.
  void ResolveProxy(const base::Url& url, ResolveCallback done);

 private:
  const std::weak_ptr<URLRequestContext> context_;
  ProxyConfig config_;
  // Made when a script is first needed.
  std::unique_ptr<PacResolver> pac_resolver_;
};

}  // namespace net
