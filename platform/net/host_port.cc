#include "platform/net/host_port.h"

#include <gio/gio.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace net {

std::optional<HostPort> HostPort::Parse(std::string_view text) {
  HostPort result;
  base::GCharPtr host;
  const bool parsed = g_uri_split_network(
      ("x://" + std::string(text)).c_str(), G_URI_FLAGS_NONE, nullptr,
      base::OutPtr(host), &result.port, nullptr);
  if (!parsed || !*host) return std::nullopt;
  result.host = base::ToLowerAscii(host.get());
  return result;
}

std::string HostPort::ToString() const {
  const std::string name =
      host.find(':') == host.npos ? host : '[' + host + ']';
  return port == -1 ? name : name + ':' + std::to_string(port);
}

bool HostPort::Matches(const std::string& pattern) const {
  for (const std::string& text :
       {host, HostPort{host}.ToString(), ToString()}) {
    if (g_pattern_match_simple(pattern.c_str(), text.c_str())) return true;
  }
  return false;
}

bool HostPort::IsLoopback() const {
  const base::GObjectPtr<GInetAddress> address(
      g_inet_address_new_from_string(host.c_str()));
  return address ? g_inet_address_get_is_loopback(address.get())
                 : host == "localhost" || host.ends_with(".localhost");
}

}  // namespace net
