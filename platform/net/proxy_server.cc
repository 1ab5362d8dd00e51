#include "platform/net/proxy_server.h"

#include <algorithm>

#include "platform/base/strings.h"

namespace net {
namespace {

using Type = ProxyServer::Type;

struct Kind {
  Type type;
  std::string_view scheme;
  std::string_view pac_name;
  int default_port;
};

// A bare "socks" means version 5 in a URI but version 4 in a script.
constexpr Kind kKinds[] = {
    {Type::kDirect, "direct", "DIRECT", -1},
    {Type::kHttp, "http", "PROXY", 80},
    {Type::kHttps, "https", "HTTPS", 443},
    {Type::kSocks4, "socks4", "SOCKS", 1080},
    {Type::kSocks4, "socks4a", "SOCKS4", 1080},
    {Type::kSocks5, "socks5", "SOCKS5", 1080},
    {Type::kSocks5, "socks", "SOCKS5", 1080},
};

std::optional<ProxyServer> Create(const Kind* kind, std::string_view address) {
  if (kind == std::end(kKinds)) return std::nullopt;
  if (kind->type == Type::kDirect) return ProxyServer{};
  auto parsed = HostPort::Parse(base::TrimWhitespace(address));
  if (!parsed) return std::nullopt;
  if (parsed->port == -1) parsed->port = kind->default_port;
  return ProxyServer{kind->type, *parsed};
}

}  // namespace

std::optional<ProxyServer> ProxyServer::FromUri(std::string_view text,
                                                Type default_type) {
  const size_t end = text.find("://");
  if (end == text.npos) {
    return Create(std::ranges::find(kKinds, default_type, &Kind::type), text);
  }
  const std::string scheme = base::ToLowerAscii(text.substr(0, end));
  return Create(std::ranges::find(kKinds, scheme, &Kind::scheme),
                text.substr(end + 3));
}

ProxyList ParsePacString(std::string_view text) {
  ProxyList proxies;
  for (const std::string& entry : base::SplitString(text, ';')) {
    const std::string name = entry.substr(0, entry.find_first_of(" \t"));
    const auto* kind = std::ranges::find_if(kKinds, [&](const Kind& kind) {
      return base::ToLowerAscii(kind.pac_name) == base::ToLowerAscii(name);
    });
    if (const auto proxy = Create(kind, entry.substr(name.size()))) {
      proxies.push_back(*proxy);
    }
  }
  return proxies;
}

std::string ToPacString(const ProxyList& proxies) {
  std::vector<std::string> entries;
  for (const auto& [type, address] : proxies) {
    entries.emplace_back(
        std::ranges::find(kKinds, type, &Kind::type)->pac_name);
    if (type != Type::kDirect) entries.back() += ' ' + address.ToString();
  }
  return base::JoinStrings(entries, ";");
}

}  // namespace net
