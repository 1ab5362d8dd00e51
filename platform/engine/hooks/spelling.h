// WebKitGTK checks the spelling of editable text itself, in the main process,
// asking enchant about one word at a time while the page waits; it offers no
// way to ask anyone else. The eleven enchant functions that it calls are
// defined in the executable, which wins over the library, and answer through
// the function given here instead of a dictionary. Only the main process's UI
// thread uses them.

#pragma once

#include <functional>
#include <string_view>

namespace engine::hooks {

// Whether a word, in UTF-8, is misspelled. Every word is spelled correctly
// until there is one, and the dictionaries have no suggestions.
using SpellingCheck = std::function<bool(std::string_view word)>;
void CheckSpellingWith(SpellingCheck check);

}  // namespace engine::hooks
