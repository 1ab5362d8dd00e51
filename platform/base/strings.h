// The few string operations that the standard library lacks.

#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

bool IsValidUtf8(std::string_view text);

// Ill-formed sequences become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
std::string_view TrimWhitespace(std::string_view text);

// The trimmed pieces between the separators, without the empty ones.
std::vector<std::string> SplitString(std::string_view text, char separator);
std::string JoinStrings(std::span<const std::string> pieces,
                        std::string_view separator);

// Writes as %XX the bytes outside printable ASCII and those in `reserved`.
std::string PercentEscape(std::string_view text, std::string_view reserved);

// Parses the whole of `text` as a number that fits `Number`.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, auto... radix) {
  Number number;
  const char* const end = text.data() + text.size();
  const auto [rest, error] =
      std::from_chars(text.data(), end, number, radix...);
  if (error != std::errc() || rest != end) return std::nullopt;
  return number;
}

}  // namespace base
