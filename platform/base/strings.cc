#include "platform/base/strings.h"

#include <glib.h>
#include <unicode/unistr.h>

#include <ranges>

namespace base {

bool IsValidUtf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string utf8;
  return icu::UnicodeString(false, text.data(), text.size()).toUTF8String(utf8);
}

std::u16string Utf8ToUtf16(std::string_view text) {
  const auto utf16 = icu::UnicodeString::fromUTF8(text);
  return std::u16string(utf16.getBuffer(), utf16.length());
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = g_ascii_tolower(c);
  return lower;
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = g_ascii_toupper(c);
  return upper;
}

std::string_view TrimWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (auto range : std::views::split(text, separator)) {
    const auto piece = TrimWhitespace({range.begin(), range.end()});
    if (!piece.empty()) pieces.emplace_back(piece);
  }
  return pieces;
}

std::string JoinStrings(std::span<const std::string> pieces,
                        std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (&piece != pieces.data()) text.append(separator);
    text.append(piece);
  }
  return text;
}

std::string PercentEscape(std::string_view text, std::string_view reserved) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    if (g_ascii_isprint(c) && reserved.find(c) == reserved.npos) {
      escaped.push_back(c);
    } else {
      escaped.append({'%', kHexDigits[c >> 4], kHexDigits[c & 0xF]});
    }
  }
  return escaped;
}

}  // namespace base
