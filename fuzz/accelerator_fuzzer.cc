// Accelerator texts, which menus, global shortcuts and injected key events
// take from scripts, and key names.

#include <cstdint>
#include <string_view>

#include "ulvo/common/accelerator_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto accelerator = ulvo::ParseAccelerator(text);
  if (accelerator && accelerator->key_code == 0) __builtin_trap();
  ulvo::KeyCodeFromKeyName(text);
  for (char byte : text) ulvo::KeyCodeFromCharacter(char16_t(byte));
  return 0;
}
