// Sends connections for some hosts to others. Rules are joined by commas:
//
//   MAP *.example.com 127.0.0.1:8080, MAP ads.* ~NOTFOUND, EXCLUDE localhost

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/host_port.h"

namespace net {

class HostMappingRules {
 public:
  HostMappingRules() = default;
  // Logs and skips a rule that does not parse.
  explicit HostMappingRules(std::string_view rules);

  // By the first rule that fits, unless any excludes it. None for ~NOTFOUND.
  std::optional<HostPort> Map(const HostPort& from) const;

 private:
  std::vector<std::pair<std::string, HostPort>> mappings_;
  std::vector<std::string> exclusions_;
};

}  // namespace net
