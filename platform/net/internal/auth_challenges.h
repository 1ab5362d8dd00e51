// The authentication challenges in a response.

#pragma once

#include <optional>
#include <string_view>

#include "platform/net/network_prompts.h"

namespace net {

// The strongest of a proxy's challenges that a name and a password can answer.
std::optional<AuthChallenge> ChooseProxyChallenge(const ResponseInfo& response,
                                                  const HostPort& proxy);

// The CURLAUTH bit for the scheme of such a challenge.
unsigned long GetCurlAuthMethod(std::string_view scheme);

// Whether a server asked for Negotiate. Its other challenges stay.
bool RemoveNegotiateChallenge(ResponseInfo* response);

}  // namespace net
