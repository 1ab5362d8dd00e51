#include "platform/desktop/internal/mnemonic_label.h"

#include <glib.h>

namespace desktop {
namespace {

// The position of the marked character, or npos.
size_t FindMnemonic(std::string_view label) {
  size_t marked = std::string_view::npos;
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] != '&') marked = i + 1;
    ++i;
  }
  return marked;
}

}  // namespace

std::string ToMnemonicLabel(std::string_view label) {
  const size_t marked = FindMnemonic(label);
  std::string text;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '_') {
      text += "__";
    } else if (label[i] != '&') {
      text += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '&') {
      text += '&';
      ++i;
    } else if (i + 1 == marked) {
      text += '_';
    }
  }
  return text;
}

char16_t GetMnemonic(std::string_view label) {
  const size_t marked = FindMnemonic(label);
  if (marked == std::string_view::npos) return 0;
  const gunichar character = g_utf8_get_char_validated(
      label.data() + marked, static_cast<gssize>(label.size() - marked));
  if (character > 0xFFFF) return 0;
  return static_cast<char16_t>(
      character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
}

}  // namespace desktop
