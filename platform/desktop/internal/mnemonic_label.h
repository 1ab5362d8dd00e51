// Labels of menus mark their mnemonic with "&", and GTK's with "_". A single
// "&" marks the character after it, the last such one counting, and "&&"
// stands for one "&".

#pragma once

#include <string>
#include <string_view>

namespace desktop {

// The label as GTK reads it with use-underline.
std::string ToMnemonicLabel(std::string_view label);

// The marked character, upper-cased from "a" to "z"; 0 for none, or for one
// outside the first plane.
char16_t GetMnemonic(std::string_view label);

}  // namespace desktop
