// Schemes that a page lets past the content security policies of its
// documents. WebKit enforces the policies itself and lets no scheme past them,
// so each policy that a response for the page brings is amended on its way to
// WebKit: every directive that lists sources lists those schemes too. Policies
// in a document's own markup, and those of documents that were already there,
// stay as they are. Any thread.

#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/net/http_headers.h"

namespace net {

void ExemptFromContentSecurity(uint64_t page_id, const std::string& scheme);
void ForgetContentSecurityExemptions(uint64_t page_id);

// Amends the policies among the headers of a response for the page.
void ApplyContentSecurityExemptions(uint64_t page_id, HttpHeaders& headers);

// The value of a policy header, which may hold several policies, with the
// schemes among the sources of each directive that has sources.
std::string AddSchemesToPolicies(std::string_view policies,
                                 const std::set<std::string>& schemes);

}  // namespace net
