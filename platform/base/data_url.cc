/*
 * Splits a data: URL at its first comma, then decodes what follows and reads the type and charset
 * from what precedes. Only the header is put in lower case, as the payload's case matters. Percent
 * escapes are undone before Base64, whose digits may themselves be escaped. ToString writes Base64
 * whatever the URL used, and leaves out the charset.
 */
#include "platform/base/data_url.h"

#include <glib.h>

#include <algorithm>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace base {
namespace {

constexpr std::string_view kScheme = "data:";

// Unlike GLib's, this keeps a stray percent sign, as browsers do.
std::string Unescape(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie within the text: "%41" becomes 4 << 4 | 1, the letter A, while a final
    // "%4" is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() &&
        g_ascii_isxdigit(text[i + 1]) && g_ascii_isxdigit(text[i + 2])) {
      bytes += static_cast<char>(g_ascii_xdigit_value(text[i + 1]) << 4 |
                                 g_ascii_xdigit_value(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// GLib's decoder skips whatever is not Base64, so the text is checked first.
std::optional<std::string> DecodeBase64(std::string text) {
  std::erase_if(text, [](char c) { return g_ascii_isspace(c); });
  // If nothing but '=' is left, the search gives npos, and npos + 1 wraps to 0, which erases it
  // all.
  text.erase(text.find_last_not_of('=') + 1);
  const auto is_digit = [](char c) {
    return g_ascii_isalnum(c) || c == '+' || c == '/';
  };
  // A single digit left over holds six bits, too few for a byte.
  if (text.size() % 4 == 1 || !std::ranges::all_of(text, is_digit)) return {};
  if (text.empty()) return text;
  // Restores the padding by unsigned wrap-around: 6 digits get 2 signs, 7 get 1 and 8 none.
  text.append(-text.size() % 4, '=');
  gsize length = 0;
  g_base64_decode_inplace(text.data(), &length);
  text.resize(length);
  return text;
}

}  // namespace

std::optional<DataUrl> DataUrl::Parse(std::string_view url) {
  url = TrimWhitespace(url);
  const size_t comma = url.find(',');
  std::string header = ToLowerAscii(url.substr(0, comma));
  if (comma == url.npos || !header.starts_with(kScheme)) return {};
  header.erase(0, kScheme.size());

  std::optional<std::string> payload = Unescape(url.substr(comma + 1));
  const std::vector<std::string> fields = SplitString(header, ';');
  if (std::ranges::count(fields, "base64")) {
    payload = DecodeBase64(std::move(*payload));
  }
  if (!payload) return {};
  // In "data:;charset=utf-8,x" the type is left out, and the header then starts with the
  // semicolon.
  const bool has_type = !fields.empty() && !header.starts_with(';');
  DataUrl data{has_type ? fields.front() : "text/plain", std::move(*payload)};
  constexpr std::string_view kCharset = "charset=";
  for (const std::string& field : fields) {
    const std::string_view parameter = TrimWhitespace(field);
    if (parameter.starts_with(kCharset)) {
      data.charset = parameter.substr(kCharset.size());
    }
  }
  return data;
}

std::string DataUrl::ToString() const {
  const GCharPtr text(g_base64_encode(
      reinterpret_cast<const guchar*>(payload.data()), payload.size()));
  return std::string(kScheme) + mime_type + ";base64," + text.get();
}

}  // namespace base
