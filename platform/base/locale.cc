#include "platform/base/locale.h"

#include <glib.h>
#include <unicode/uloc.h>

#include <algorithm>

namespace base {
namespace {

bool IsAvailable(std::string_view name) {
  for (int i = 0; i < uloc_countAvailable(); ++i) {
    if (name == uloc_getAvailable(i)) return true;
  }
  return false;
}

const char* ChooseLocale() {
  // Each language comes with its shorter forms: de_DE.UTF-8, de_DE, de.
  for (auto* name = g_get_language_names(); *name; ++name) {
    if (IsAvailable(*name)) return *name;
  }
  return "en_US";
}

}  // namespace

const std::string& GetApplicationLocale() {
  static const std::string locale = [] {
    std::string name = ChooseLocale();
    UErrorCode ignored = U_ZERO_ERROR;
    uloc_setDefault(name.c_str(), &ignored);
    std::ranges::replace(name, '_', '-');
    return name;
  }();
  return locale;
}

}  // namespace base
