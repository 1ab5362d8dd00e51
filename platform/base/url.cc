#include "platform/base/url.h"

#include <glib.h>

#include <algorithm>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace base {
namespace {

struct NetworkScheme {
  std::string_view name;
  int default_port;
};

constexpr NetworkScheme kNetworkSchemes[] = {
    {"ftp", 21}, {"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}};

int GetDefaultPort(std::string_view scheme) {
  auto found = std::ranges::find(kNetworkSchemes, scheme, &NetworkScheme::name);
  return found == std::end(kNetworkSchemes) ? -1 : found->default_port;
}

constexpr auto kFlags =
    GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED);

std::string WithoutParts(const std::string& spec, int parts) {
  CPtr<GUri, g_uri_unref> uri(g_uri_parse(spec.c_str(), kFlags, nullptr));
  if (!uri) return spec;
  return GCharPtr(g_uri_to_string_partial(uri.get(), GUriHideFlags(parts)))
      .get();
}

}  // namespace

Url::Url(std::string_view text) : spec_(TrimWhitespace(text)) {
  const char* scheme = g_uri_peek_scheme(spec_.c_str());
  if (!scheme) return;
  const std::string rest = spec_.substr(spec_.find(':') + 1);
  const int default_port = GetDefaultPort(scheme);
  const bool is_network = default_port != -1;

  // The rest of a URL like data: or javascript: is not a path to tidy up, but
  // its bytes beyond ASCII are escaped like any other's, as UTF-8.
  if (!is_network && !rest.starts_with('/')) {
    scheme_ = scheme;
    path_ = PercentEscape(rest, "");
    spec_ = scheme_ + ':' + path_;
    return;
  }

  CPtr<GUri, g_uri_unref> uri(g_uri_parse(spec_.c_str(), kFlags, nullptr));
  if (!uri) return;
  const char* host = g_uri_get_host(uri.get());
  if (is_network && (!host || !*host)) return;

  scheme_ = scheme;
  if (host) host_ = is_network ? ToLowerAscii(host) : host;
  port_ = g_uri_get_port(uri.get());
  if (port_ == -1) port_ = default_port;
  constexpr std::string_view kUnsafe = " \"<>";
  path_ = PercentEscape(g_uri_get_path(uri.get()), kUnsafe);
  if (is_network && path_.empty()) path_.push_back('/');

  // A path that a host cannot precede, which a host with a space and a ";"
  // leaves behind in relaxed parsing, makes no URL: GLib would refuse to join.
  if (!path_.empty() && !path_.starts_with('/')) {
    *this = Url();
    spec_ = TrimWhitespace(text);
    return;
  }
  GCharPtr joined(g_uri_join(kFlags, scheme, g_uri_get_userinfo(uri.get()),
                             host_.c_str(), port_ == default_port ? -1 : port_,
                             path_.c_str(), g_uri_get_query(uri.get()),
                             g_uri_get_fragment(uri.get())));
  spec_ = PercentEscape(joined.get(), kUnsafe);
}

Url Url::Resolve(std::string_view reference) const {
  GCharPtr resolved(g_uri_resolve_relative(
      spec_.c_str(), std::string(reference).c_str(), kFlags, nullptr));
  return resolved ? Url(resolved.get()) : Url();
}

std::string Url::GetSpecWithoutLogin() const {
  return WithoutParts(spec_, G_URI_HIDE_USERINFO);
}

std::string Url::GetSpecWithoutLoginAndQuery() const {
  return WithoutParts(spec_, G_URI_HIDE_USERINFO | G_URI_HIDE_QUERY);
}

bool Url::IsSameResource(const Url& other) const {
  constexpr int kNotSent = G_URI_HIDE_USERINFO | G_URI_HIDE_FRAGMENT;
  return WithoutParts(spec_, kNotSent) == WithoutParts(other.spec_, kNotSent);
}

std::optional<std::filesystem::path> Url::ToFilePath() const {
  if (scheme_ != "file" || !path_.starts_with('/')) return std::nullopt;
  if (!host_.empty() && host_ != "localhost") return std::nullopt;
  GCharPtr path(g_uri_unescape_string(path_.c_str(), nullptr));
  if (path) return path.get();
  // A percent sign that starts no escape stands for itself.
  return path_;
}

}  // namespace base
