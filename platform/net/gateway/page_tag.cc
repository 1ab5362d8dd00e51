#include "platform/net/gateway/page_tag.h"

#include "platform/base/strings.h"

namespace net {
namespace {

constexpr std::string_view kPrefix = "vantorin-page=";

}  // namespace

std::string MakePageTag(uint64_t page_id) {
  return std::string(kPrefix) + std::to_string(page_id);
}

namespace {

// Answers the directives that are no tag, and the last tag's id in `page_id`.
std::vector<std::string> SplitPragma(std::string_view all, uint64_t& page_id) {
  std::vector<std::string> others;
  for (const std::string& directive : base::SplitString(all, ',')) {
    if (directive.starts_with(kPrefix)) {
      page_id = base::ParseNumber<uint64_t>(directive.substr(kPrefix.size()))
                    .value_or(0);
    } else {
      others.push_back(directive);
    }
  }
  return others;
}

}  // namespace

uint64_t TakePageTag(HttpHeaders* headers) {
  uint64_t page_id = 0;
  const std::vector<std::string> others = SplitPragma(
      base::JoinStrings(headers->GetAll(kPageTagHeader), ","), page_id);
  headers->Remove(kPageTagHeader);
  if (!others.empty())
    headers->Add(kPageTagHeader, base::JoinStrings(others, ", "));
  return page_id;
}

std::string RemovePageTags(std::string_view pragma) {
  uint64_t page_id = 0;
  return base::JoinStrings(SplitPragma(pragma, page_id), ", ");
}

}  // namespace net
