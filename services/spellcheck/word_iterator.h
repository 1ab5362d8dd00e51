// Cuts a text into the words that a spell checker should look at, and
// normalises each word to the letters of the checked language's script.
//
// SpellcheckCharAttribute holds what depends on the language: its script and
// two ICU word-break rule texts built for it, one that keeps contractions such
// as "can't" together and one that splits them. SpellcheckWordIterator runs an
// ICU break iterator with one of them over a text and yields only the letter
// words. Both are plain values of one thread; the iterator borrows the text and
// the attribute, which must outlive its use of them.

#pragma once

#include <unicode/ubrk.h>
#include <unicode/uscript.h>

#include <memory>
#include <string>

namespace spellcheck {

class SpellcheckCharAttribute {
 public:
  SpellcheckCharAttribute() = default;

  // Builds the rule texts for the script of `language`, such as "en-US" or
  // "he". A language whose script ICU does not know keeps the earlier script,
  // which is Latin at first.
  void SetDefaultLanguage(const std::string& language);

  // Empty until SetDefaultLanguage.
  std::u16string RuleText(bool allow_contractions) const;

  UScriptCode script_code() const { return script_code_; }

  // Appends what `character` becomes in a word of this script: nothing for
  // letters of other scripts and for marks that the script's dictionaries do
  // not hold, the letters of a Hangul syllable one by one.
  void AppendNormalizedChar(char16_t character, std::u16string& output) const;

 private:
  void BuildRuleTexts(const std::string& language);

  std::u16string rule_with_contractions_;
  std::u16string rule_without_contractions_;
  UScriptCode script_code_ = USCRIPT_LATIN;
};

class SpellcheckWordIterator {
 public:
  SpellcheckWordIterator();
  SpellcheckWordIterator(const SpellcheckWordIterator&) = delete;
  ~SpellcheckWordIterator();

  // False if the attribute has no rules yet or ICU cannot parse them; an
  // earlier set-up is then kept.
  bool Initialize(const SpellcheckCharAttribute* attribute,
                  bool allow_contractions);
  bool IsInitialized() const { return iterator_ != nullptr; }

  // Starts a pass over `text`, which must stay alive until the pass ends.
  // False, with no words to come, if ICU refuses the text.
  bool SetText(const char16_t* text, size_t length);

  // The next word, normalised, and where it is in the text, in UTF-16 units.
  // False at the end of the text, and when there is none.
  bool GetNextWord(std::u16string& word, int& start, int& length);

 private:
  struct CloseIterator {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
  };

  bool NormalizeWord(int start, int length, std::u16string& output) const;

  const char16_t* text_ = nullptr;
  const SpellcheckCharAttribute* attribute_ = nullptr;
  std::unique_ptr<UBreakIterator, CloseIterator> iterator_;
};

}  // namespace spellcheck
