// Fixed proxies, for all schemes or for each, and the hosts that go without.
//
//   rules    "proxy:8080", or "http=a:80,direct://;https=socks5://b;socks=c"
//   bypass   "<local>;*.example.com;.example.org:99;https://host;10.0.0.0/8"

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/url.h"
#include "platform/net/proxy_server.h"

namespace net {

class ProxyRules {
 public:
  // What does not parse is skipped. With no rules everything is direct.
  explicit ProxyRules(std::string_view rules = {},
                      std::string_view bypass = {});

  // Never empty.
  ProxyList Apply(const base::Url& url) const;

 private:
  // By scheme, where "" stands for all and "socks" for those not named.
  std::map<std::string, ProxyList, std::less<>> proxies_;
  std::vector<std::string> bypass_;
};

}  // namespace net
