/*
 * Checks how extra schemes are let through a page's content security policies. The first test
 * covers the rewriting of the policy text alone, which appends each scheme to the directives that
 * list sources. The second goes through the state kept by page id: an exemption is registered,
 * applied to the headers of responses, and forgotten again. Headers are changed in place, and only
 * for the page that was registered.
 */
#include "platform/net/content_security_exemptions.h"

#include <gmock/gmock.h>

namespace net {
namespace {

TEST(ContentSecurityExemptions, AddSchemesToDirectivesWithSources) {
  // 'none' counts only when it stands alone, so the scheme replaces it rather than joining it. A *
  // gets the scheme too, since it doesn't cover custom ones. Runs of blanks and tabs shrink to one
  // space, and a comma starts another policy.
  const std::pair<const char*, const char*> kCases[] = {
      {"script-src 'self'", "script-src 'self' app:"},
      {"default-src 'none'; img-src *", "default-src app:; img-src * app:"},
      {"SCRIPT-SRC  'self'\thttps:", "SCRIPT-SRC 'self' https: app:"},
      {"script-src 'self', style-src 'none'",
       "script-src 'self' app:, style-src app:"},
      // Directives without sources stay as they are.
      {"sandbox allow-scripts; report-uri /report; upgrade-insecure-requests",
       "sandbox allow-scripts; report-uri /report; upgrade-insecure-requests"},
      {"frame-ancestors 'none';", "frame-ancestors app:; "},
      {"", ""},
  };
  for (const auto& [policy, amended] : kCases) {
    EXPECT_EQ(AddSchemesToPolicies(policy, {"app"}), amended) << policy;
  }
  EXPECT_EQ(AddSchemesToPolicies("img-src data:", {"a", "b"}),
            "img-src data: a: b:");
}

TEST(ContentSecurityExemptions, AmendOnlyTheResponsesOfThePage) {
  // Each call builds new headers, because applying the exemptions alters them.
  const auto policies = [](uint64_t page_id) {
    HttpHeaders headers;
    headers.Add("Content-Type", "text/html");
    headers.Add("Content-Security-Policy", "script-src 'self'");
    headers.Add("content-security-policy", "img-src 'self'");
    headers.Add("Content-Security-Policy-Report-Only", "style-src 'none'");
    ApplyContentSecurityExemptions(page_id, headers);
    std::vector<std::string> lines;
    for (const auto& [name, value] : headers)
      lines.push_back(name + ": " + value);
    return lines;
  };
  // The scheme is registered as "App" and comes out as "app:", in lower case.
  ExemptFromContentSecurity(7, "App");
  EXPECT_THAT(policies(7),
              testing::UnorderedElementsAre(
                  "Content-Type: text/html",
                  "Content-Security-Policy: script-src 'self' app:",
                  "Content-Security-Policy: img-src 'self' app:",
                  "Content-Security-Policy-Report-Only: style-src app:"));
  EXPECT_THAT(policies(8), testing::Contains("Content-Security-Policy: "
                                             "script-src 'self'"));
  // The exemptions outlive the call that registers them, so this also keeps page 7 from staying
  // exempt for later tests in the process.
  ForgetContentSecurityExemptions(7);
  EXPECT_THAT(policies(7), testing::Contains("Content-Security-Policy: "
                                             "script-src 'self'"));
}

}  // namespace
}  // namespace net
