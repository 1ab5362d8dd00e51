#include "ulvo/common/accelerator_util.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/base/strings.h"

namespace ulvo {
namespace {

using desktop::Accelerator;
using enum desktop::Modifier;

// Keys with consecutive codes, by what they type without and with shift.
constexpr struct {
  int first_code;
  std::u16string_view plain;
  std::u16string_view shifted;
} kCharacters[] = {
    {0x08, u"\b\t"},
    {0x0D, u"\r"},
    {0x1B, u"\x1B"},
    {0x20, u" "},
    {0x2E, u"\x7F"},
    {0x30, u"0123456789", u")!@#$%^&*("},
    {0x41, u"abcdefghijklmnopqrstuvwxyz"},
    {0xBA, u";=,-./`", u":+<_>?~"},
    {0xDB, u"[\\]'", u"{|}\""},
};

// Where a name is understood.
enum Vocabulary { kAccelerators = 1, kKeyEvents = 2, kBoth = 3 };

constexpr struct {
  std::string_view name;
  Vocabulary vocabulary;
  Accelerator meaning;
} kNames[] = {
    {"ctrl", kAccelerators, {0, kControlDown}},
    {"control", kAccelerators, {0, kControlDown}},
    {"commandorcontrol", kAccelerators, {0, kControlDown}},
    {"cmdorctrl", kAccelerators, {0, kControlDown}},
    {"super", kAccelerators, {0, kCommandDown}},
    {"alt", kAccelerators, {0, kAltDown}},
    {"shift", kAccelerators, {0, kShiftDown}},
    {"backspace", kBoth, {0x08}},
    {"tab", kBoth, {0x09}},
    {"enter", kBoth, {0x0D}},
    {"return", kAccelerators, {0x0D}},
    {"shift", kKeyEvents, {0x10}},
    {"control", kKeyEvents, {0x11}},
    {"alt", kKeyEvents, {0x12}},
    {"escape", kBoth, {0x1B}},
    {"esc", kAccelerators, {0x1B}},
    {"space", kAccelerators, {0x20}},
    {"pageup", kBoth, {0x21}},
    {"pagedown", kBoth, {0x22}},
    {"end", kBoth, {0x23}},
    {"home", kBoth, {0x24}},
    {"left", kBoth, {0x25}},
    {"up", kBoth, {0x26}},
    {"right", kBoth, {0x27}},
    {"down", kBoth, {0x28}},
    {"printscreen", kKeyEvents, {0x2C}},
    {"insert", kBoth, {0x2D}},
    {"delete", kBoth, {0x2E}},
    {"volumemute", kAccelerators, {0xAD}},
    {"volumedown", kAccelerators, {0xAE}},
    {"volumeup", kAccelerators, {0xAF}},
    {"medianexttrack", kAccelerators, {0xB0}},
    {"mediaprevioustrack", kAccelerators, {0xB1}},
    {"mediastop", kAccelerators, {0xB2}},
    {"mediaplaypause", kAccelerators, {0xB3}},
    {"plus", kAccelerators, {0xBB, kShiftDown}},
};

constexpr int kF1 = 0x70;
constexpr int kFunctionKeyCount = 24;

std::optional<Accelerator> FindName(std::string_view wanted, Vocabulary in) {
  for (const auto& [name, vocabulary, meaning] : kNames) {
    if (name == wanted && (vocabulary & in)) return meaning;
  }
  return std::nullopt;
}

std::optional<Accelerator> ParseToken(std::string_view token) {
  if (token.size() == 1) return KeyCodeFromCharacter(token[0]);
  if (const auto named = FindName(token, kAccelerators)) return named;
  if (!token.starts_with('f')) {
    LOG(WARNING) << "Invalid accelerator token: " << token;
    return std::nullopt;
  }
  const int number = base::ParseNumber<int>(token.substr(1)).value_or(0);
  if (number < 1 || number > kFunctionKeyCount) {
    LOG(WARNING) << token << " is not available on keyboard";
    return std::nullopt;
  }
  return Accelerator{kF1 + number - 1};
}

}  // namespace

std::optional<Accelerator> ParseAccelerator(std::string_view text) {
  if (std::ranges::any_of(text, [](char byte) { return byte & 0x80; })) {
    LOG(ERROR) << "The accelerator string can only contain ASCII characters";
    return std::nullopt;
  }
  Accelerator accelerator;
  for (const auto& token : base::SplitString(base::ToLowerAscii(text), '+')) {
    const auto part = ParseToken(token);
    if (!part) return std::nullopt;
    const bool is_modifier = part->key_code == 0 && part->modifiers != 0;
    if (!is_modifier) accelerator.key_code = part->key_code;
    accelerator.modifiers |= part->modifiers;
  }
  if (accelerator.key_code == 0) {
    LOG(WARNING) << "The accelerator doesn't contain a valid key";
    return std::nullopt;
  }
  return accelerator;
}

Accelerator KeyCodeFromCharacter(char16_t character) {
  for (const auto& [first_code, plain, shifted] : kCharacters) {
    if (const size_t at = plain.find(character); at != plain.npos) {
      return {first_code + static_cast<int>(at)};
    }
    if (const size_t at = shifted.find(character); at != shifted.npos) {
      return {first_code + static_cast<int>(at), kShiftDown};
    }
  }
  return {};
}

int KeyCodeFromKeyName(std::string_view name) {
  return FindName(name, kKeyEvents).value_or(Accelerator()).key_code;
}

}  // namespace ulvo
