#include "platform/net/proxy_rules.h"

#include <gio/gio.h>

#include <algorithm>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace net {
namespace {

bool IsInSubnet(const std::string& host, const std::string& subnet) {
  const base::GObjectPtr<GInetAddress> address(
      g_inet_address_new_from_string(host.c_str()));
  const base::GObjectPtr<GInetAddressMask> mask(
      g_inet_address_mask_new_from_string(subnet.c_str(), nullptr));
  return address && mask &&
         g_inet_address_mask_matches(mask.get(), address.get());
}

bool IsBypassed(const base::Url& url, std::string rule) {
  const HostPort server = HostPort::FromUrl(url);
  if (rule == "<local>") {
    return server.IsLoopback() || server.host.find_first_of(".:") == rule.npos;
  }
  if (const size_t end = rule.find("://"); end != rule.npos) {
    if (rule.substr(0, end) != url.scheme()) return false;
    rule.erase(0, end + 3);
  }
  if (rule.find('/') != rule.npos) return IsInSubnet(server.host, rule);
  return server.Matches(rule.starts_with('.') ? '*' + rule : rule);
}

}  // namespace

ProxyRules::ProxyRules(std::string_view rules, std::string_view bypass) {
  for (const std::string& rule : base::SplitString(rules, ';')) {
    const auto sides = base::SplitString(base::ToLowerAscii(rule), '=');
    if (sides.empty()) continue;
    const std::string scheme = sides.size() > 1 ? sides.front() : "";
    const auto type = scheme == "socks" ? ProxyServer::Type::kSocks4
                                        : ProxyServer::Type::kHttp;
    for (const std::string& uri : base::SplitString(sides.back(), ',')) {
      if (const auto proxy = ProxyServer::FromUri(uri, type)) {
        proxies_[scheme].push_back(*proxy);
      }
    }
  }
  std::string list = base::ToLowerAscii(bypass);
  std::ranges::replace(list, ',', ';');
  bypass_ = base::SplitString(list, ';');
}

ProxyList ProxyRules::Apply(const base::Url& url) const {
  for (const std::string& rule : bypass_) {
    if (IsBypassed(url, rule)) return {ProxyServer{}};
  }
  std::vector<std::string_view> keys = {url.scheme(), "", "socks"};
  if (url.scheme() == "ws" || url.scheme() == "wss") {
    keys.insert(keys.end(), {"https", "http"});
  }
  for (const std::string_view key : keys) {
    const auto found = proxies_.find(key);
    if (found != proxies_.end()) return found->second;
  }
  return {ProxyServer{}};
}

}  // namespace net
