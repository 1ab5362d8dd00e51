// A page's own spell checker, which decides in place of the desktop's
// dictionaries which of the page's words are misspelled. The RenderView asks it
// about the text around each edit before WebKit checks that edit, and about a
// misspelled word that the user has just ended, for a correction. Renderer's
// main thread; the view holds it while it asks.

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SpellCheckClient {
 public:
  // A misspelled word, in UTF-16 units of the checked text.
  struct Misspelling {
    int location = 0;
    int length = 0;

    bool operator==(const Misspelling&) const = default;
  };
  // Nothing if checking was cancelled, as for a text without letters.
  using Completion =
      std::function<void(std::optional<std::vector<Misspelling>>)>;

  virtual ~SpellCheckClient() = default;

  // The misspellings of `text` in order, to `completion`, before it returns.
  virtual void RequestCheckingOfText(const std::u16string& text,
                                     Completion completion) = 0;
  // The word that `misspelled` should become, or empty for none.
  virtual std::u16string AutoCorrectWord(const std::u16string& misspelled) = 0;
};

}  // namespace engine
