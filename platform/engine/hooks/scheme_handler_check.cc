/*
 * Defines the library's scheme check in this program and forwards to the library's own, except for
 * one call that WithoutSchemeHandlerCheck waives through a flag.
 */
#include "platform/engine/hooks/scheme_handler_check.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

#include "platform/base/logging.h"

// bool WTF::URLParser::isSpecialScheme(WTF::StringView)
#define RESERVED_SCHEME_CHECK \
  "_ZN3WTF9URLParser15isSpecialSchemeENS_10StringViewE"

namespace engine::hooks {
namespace {

// Per thread, so that a check running on another thread neither uses up the waiver nor benefits
// from it.
thread_local bool g_waive_next_check = false;

}  // namespace

// Passed like WTF's, in two registers.
struct StringView {
  uintptr_t words[2];
};

[[gnu::visibility("default")]] bool IsReservedScheme(StringView scheme) asm(
    RESERVED_SCHEME_CHECK);

bool IsReservedScheme(StringView scheme) {
  static const auto original = reinterpret_cast<bool (*)(StringView)>(
      dlsym(RTLD_NEXT, RESERVED_SCHEME_CHECK));
  // The exchange comes first, so a waiver covers exactly one call.
  return !std::exchange(g_waive_next_check, false) && original(scheme);
}

void WithoutSchemeHandlerCheck(const std::function<void()>& registration) {
  g_waive_next_check = true;
  registration();
  CHECK(!g_waive_next_check) << "This WebKitGTK checks schemes another way.";
}

}  // namespace engine::hooks
