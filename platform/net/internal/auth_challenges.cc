/*
 * Picks the challenge to answer out of a response's headers, which libsoup splits into items. The
 * table of methods serves both ways: its order decides which proxy challenge wins, and its bits
 * tell libcurl how to answer that one. Negotiate is not in the table; it is cut out of a server's
 * 401 by editing the headers in place.
 */
#include "platform/net/internal/auth_challenges.h"

#include <curl/curl.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <utility>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace net {
namespace {

struct Method {
  std::string_view scheme;
  unsigned long curl_bit;
};

// Strongest first.
constexpr Method kMethods[] = {{"ntlm", CURLAUTH_NTLM},
                               {"digest", CURLAUTH_DIGEST},
                               {"basic", CURLAUTH_BASIC}};

// The comma-separated items of all such headers: each opens a challenge with
// its scheme, or is one more parameter of the challenge before.
std::vector<std::string> GetItems(const ResponseInfo& response,
                                  const char* header) {
  // Several headers of one name mean the same as one with commas, so they are joined before
  // parsing.
  const base::CPtr<GSList, soup_header_free_list> list(soup_header_parse_list(
      base::JoinStrings(response.headers.GetAll(header), ",").c_str()));
  std::vector<std::string> items;
  for (GSList* item = list.get(); item; item = item->next) {
    items.emplace_back(static_cast<const char*>(item->data));
  }
  return items;
}

// Compares the word before the first blank, so `Digest realm="a"` opens digest, while a parameter
// such as `nonce="x"` matches no scheme. `scheme` must be in lower case.
auto Opens(std::string_view scheme) {
  return [scheme](const std::string& item) {
    return base::ToLowerAscii(item.substr(0, item.find_first_of(" \t"))) ==
           scheme;
  };
}

// Only the first item starts with the scheme, so std::exchange skips it once: `Basic realm="a"` is
// parsed from its sixth character, later items from their first.
std::string FindRealm(std::span<const std::string> items, size_t scheme_size) {
  for (const std::string& item : items) {
    const base::CPtr<GHashTable, soup_header_free_param_list> parameters(
        soup_header_parse_param_list(item.c_str() +
                                     std::exchange(scheme_size, 0)));
    if (const void* realm = g_hash_table_lookup(parameters.get(), "realm")) {
      return static_cast<const char*>(realm);
    }
  }
  return {};
}

}  // namespace

// The table is the outer loop, so strength decides and not the header's order: `Basic realm="a",
// NTLM` gives ntlm, whose challenge has no realm.
std::optional<AuthChallenge> ChooseProxyChallenge(const ResponseInfo& response,
                                                  const HostPort& proxy) {
  const auto items = GetItems(response, "Proxy-Authenticate");
  for (const auto& [scheme, bit] : kMethods) {
    const auto first = std::ranges::find_if(items, Opens(scheme));
    if (first == items.end()) continue;
    return AuthChallenge{
        .is_proxy = true,
        .scheme = std::string(scheme),
        .challenger = proxy,
        .realm = bit == CURLAUTH_NTLM
                     ? ""
                     : FindRealm({first, items.end()}, scheme.size())};
  }
  return std::nullopt;
}

// `scheme` must be one from the table, as those of ChooseProxyChallenge() are.
unsigned long GetCurlAuthMethod(std::string_view scheme) {
  return std::ranges::find(kMethods, scheme, &Method::scheme)->curl_bit;
}

bool RemoveNegotiateChallenge(ResponseInfo* response) {
  constexpr char kHeader[] = "WWW-Authenticate";
  if (response->status != 401) return false;
  auto items = GetItems(*response, kHeader);
  if (std::erase_if(items, Opens("negotiate")) == 0) return false;
  response->headers.Remove(kHeader);
  // `Negotiate, Basic realm="a"` leaves `Basic realm="a"`; with Negotiate alone the header is gone
  // altogether.
  if (!items.empty()) {
    response->headers.Add(kHeader, base::JoinStrings(items, ", "));
  }
  return true;
}

}  // namespace net
