// One way to reach a server: through a proxy, or directly.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/host_port.h"

namespace net {

struct ProxyServer {
  enum class Type { kDirect, kHttp, kHttps, kSocks4, kSocks5 };

  // "[type://]host[:port]" or "direct://".
  static std::optional<ProxyServer> FromUri(std::string_view text,
                                            Type default_type = Type::kHttp);

  Type type = Type::kDirect;
  HostPort address;
};

// In the order in which they are tried.
using ProxyList = std::vector<ProxyServer>;

// The form that proxy scripts answer in: "PROXY a:80;SOCKS5 b:1080;DIRECT".
ProxyList ParsePacString(std::string_view text);
std::string ToPacString(const ProxyList& proxies);

}  // namespace net
