#include "platform/net/content_security_exemptions.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/strings.h"

namespace net {
namespace {

// The directives whose values are lists of sources.
constexpr std::string_view kSourceListDirectives[] = {
    "base-uri",        "child-src",    "connect-src",     "default-src",
    "font-src",        "form-action",  "frame-ancestors", "frame-src",
    "img-src",         "manifest-src", "media-src",       "navigate-to",
    "object-src",      "prefetch-src", "script-src",      "script-src-attr",
    "script-src-elem", "style-src",    "style-src-attr",  "style-src-elem",
    "worker-src",
};

constexpr std::string_view kPolicyHeaders[] = {
    "Content-Security-Policy", "Content-Security-Policy-Report-Only"};

struct Registry {
  std::mutex lock;
  std::map<uint64_t, std::set<std::string>> schemes;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !IsSpace(text[at])) ++at;
    if (at > start) tokens.push_back(text.substr(start, at - start));
  }
  return tokens;
}

std::string AmendDirective(std::string_view directive,
                           const std::set<std::string>& schemes) {
  std::vector<std::string_view> tokens = Tokens(directive);
  if (tokens.empty()) return {};
  const std::string name = base::ToLowerAscii(tokens[0]);
  if (std::find(std::begin(kSourceListDirectives),
                std::end(kSourceListDirectives),
                name) == std::end(kSourceListDirectives)) {
    // As it was, without the spaces around it.
    const size_t start = tokens.front().data() - directive.data();
    const size_t end =
        tokens.back().data() + tokens.back().size() - directive.data();
    return std::string(directive.substr(start, end - start));
  }
  // 'none' stands only alone.
  if (tokens.size() == 2 && base::ToLowerAscii(tokens[1]) == "'none'")
    tokens.pop_back();
  std::string amended;
  for (std::string_view token : tokens) {
    if (!amended.empty()) amended += ' ';
    amended += token;
  }
  for (const std::string& scheme : schemes) amended += ' ' + scheme + ':';
  return amended;
}

}  // namespace

void ExemptFromContentSecurity(uint64_t page_id, const std::string& scheme) {
  Registry& registry = GetRegistry();
  const std::lock_guard hold(registry.lock);
  registry.schemes[page_id].insert(base::ToLowerAscii(scheme));
}

void ForgetContentSecurityExemptions(uint64_t page_id) {
  Registry& registry = GetRegistry();
  const std::lock_guard hold(registry.lock);
  registry.schemes.erase(page_id);
}

void ApplyContentSecurityExemptions(uint64_t page_id, HttpHeaders& headers) {
  std::set<std::string> schemes;
  {
    Registry& registry = GetRegistry();
    const std::lock_guard hold(registry.lock);
    const auto found = registry.schemes.find(page_id);
    if (found == registry.schemes.end()) return;
    schemes = found->second;
  }
  for (std::string_view name : kPolicyHeaders) {
    const std::vector<std::string> policies = headers.GetAll(name);
    if (policies.empty()) continue;
    headers.Remove(name);
    for (const std::string& policy : policies)
      headers.Add(name, AddSchemesToPolicies(policy, schemes));
  }
}

std::string AddSchemesToPolicies(std::string_view policies,
                                 const std::set<std::string>& schemes) {
  std::string result;
  for (std::string_view policy : SplitAt(policies, ',')) {
    if (!result.empty()) result += ", ";
    std::string amended;
    for (std::string_view directive : SplitAt(policy, ';')) {
      if (!amended.empty()) amended += "; ";
      amended += AmendDirective(directive, schemes);
    }
    result += amended;
  }
  return result;
}

}  // namespace net
