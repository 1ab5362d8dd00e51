/*
 * Keeps the variable's starting value and rebuilds the list from it at each change, so one call's
 * schemes replace those of the call before. PrepareMediaSchemes must come first, or the starting
 * names are lost.
 */
#include "platform/engine/hooks/media_schemes.h"

#include <cstdlib>

namespace engine::hooks {
namespace {

constexpr char kAllowedProtocols[] = "WEBKIT_GST_ALLOWED_URI_PROTOCOLS";

// What the variable held at start, separated by commas.
std::string& InitialValue() {
  static std::string value;
  return value;
}

}  // namespace

void PrepareMediaSchemes() {
  const char* allowed = getenv(kAllowedProtocols);
  InitialValue() = allowed ? allowed : "";
  setenv(kAllowedProtocols, InitialValue().c_str(), true);
}

// With "a,b" at start, schemes c and d give "a,b,c,d"; an empty vector restores the starting
// value.
void AllowMediaSchemes(const std::vector<std::string>& schemes) {
  std::string allowed = InitialValue();
  for (const std::string& scheme : schemes)
    allowed += (allowed.empty() ? "" : ",") + scheme;
  setenv(kAllowedProtocols, allowed.c_str(), true);
}

}  // namespace engine::hooks
