#include "platform/net/gateway/page_tag.h"

#include "platform/base/strings.h"

namespace net {
namespace {

constexpr std::string_view kPrefix = "vantorin-page=";

}  // namespace

std::string MakePageTag(uint64_t page_id) {
  return std::string(kPrefix) + std::to_string(page_id);
}

uint64_t TakePageTag(HttpHeaders* headers) {
  const std::string all =
      base::JoinStrings(headers->GetAll(kPageTagHeader), ",");
  uint64_t page_id = 0;
  std::vector<std::string> others;
  for (const std::string& directive : base::SplitString(all, ',')) {
    if (directive.starts_with(kPrefix)) {
      page_id = base::ParseNumber<uint64_t>(directive.substr(kPrefix.size()))
                    .value_or(0);
    } else {
      others.push_back(directive);
    }
  }
  headers->Remove(kPageTagHeader);
  if (!others.empty())
    headers->Add(kPageTagHeader, base::JoinStrings(others, ", "));
  return page_id;
}

}  // namespace net
