/*
 * Replaces a scheme check of the library with one that usually passes the question on, but answers
 * false once after WithoutSpecialSchemeCheck has set a flag.
 */
#include "platform/engine/hooks/special_schemes.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

#include "platform/base/logging.h"

// bool WTF::URLParser::isSpecialScheme(WTF::StringView)
#define IS_SPECIAL_SCHEME "_ZN3WTF9URLParser15isSpecialSchemeENS_10StringViewE"

namespace engine::hooks {
namespace {

thread_local bool g_waive_next_check = false;

}  // namespace

// Passed like WTF's, in two registers.
struct StringView {
  uintptr_t words[2];
};

// The asm label gives the function the library's mangled name, and default visibility lets the
// dynamic linker find it.
[[gnu::visibility("default")]] bool IsSpecialScheme(StringView scheme) asm(
    IS_SPECIAL_SCHEME);

bool IsSpecialScheme(StringView scheme) {
  static const auto original = reinterpret_cast<bool (*)(StringView)>(
      dlsym(RTLD_NEXT, IS_SPECIAL_SCHEME));
  return !std::exchange(g_waive_next_check, false) && original(scheme);
}

void WithoutSpecialSchemeCheck(const std::function<void()>& registration) {
  g_waive_next_check = true;
  registration();
  // A flag still set means that `registration` made no check on this thread; left so, it would
  // waive an unrelated later one.
  CHECK(!g_waive_next_check) << "This WebKitGTK checks schemes another way.";
}

}  // namespace engine::hooks
