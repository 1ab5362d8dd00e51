// The user's language.

#pragma once

#include <string>

namespace base {

// The first of the user's preferred languages that ICU has data for, as a tag
// such as "de-DE"; "en-US" if there is none. It becomes ICU's default locale.
const std::string& GetApplicationLocale();

}  // namespace base
