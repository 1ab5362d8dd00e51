#include "platform/net/host_mapping_rules.h"

#include "platform/base/logging.h"
#include "platform/base/strings.h"

namespace net {

HostMappingRules::HostMappingRules(std::string_view rules) {
  for (const std::string& rule : base::SplitString(rules, ',')) {
    const auto words = base::SplitString(base::ToLowerAscii(rule), ' ');
    const auto target = HostPort::Parse(words.back());
    if (words.size() == 2 && words[0] == "exclude") {
      exclusions_.push_back(words[1]);
    } else if (words.size() == 3 && words[0] == "map" && target) {
      mappings_.emplace_back(words[1], *target);
    } else {
      LOG(ERROR) << "Failed parsing rule: " << rule;
    }
  }
}

std::optional<HostPort> HostMappingRules::Map(const HostPort& from) const {
  for (const std::string& pattern : exclusions_) {
    if (from.Matches(pattern)) return from;
  }
  for (const auto& [pattern, to] : mappings_) {
    if (!from.Matches(pattern)) continue;
    if (to.host == "~notfound") return std::nullopt;
    return HostPort{to.host, to.port == -1 ? from.port : to.port};
  }
  return from;
}

}  // namespace net
