// A host with an optional port, as switches and rules write them.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/url.h"

namespace net {

struct HostPort {
  // "host", "host:80" or "[::1]:80".
  static std::optional<HostPort> Parse(std::string_view text);
  static HostPort FromUrl(const base::Url& url) {
    return {url.host(), url.port()};
  }

  std::string ToString() const;
  // Whether the host, with or without the port, fits a pattern with * and ?.
  bool Matches(const std::string& pattern) const;
  bool IsLoopback() const;

  bool operator==(const HostPort&) const = default;

  // In lower case, without brackets.
  std::string host;
  int port = -1;
};

}  // namespace net
