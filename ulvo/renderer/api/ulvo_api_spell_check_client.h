// Lets a page's script decide which words are misspelled. It cuts the text that
// the view asks about into words with the word iterator of the provider's
// language, asks the provider's "spellCheck" function about each, counts a word
// made of valid words (such as "can't") as valid, and can propose a correction
// that swaps two letters. The WebFrame that made it owns it together with the
// view that asks it; renderer's main thread.

#pragma once

#include <v8.h>

#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/spell_check_client.h"
#include "services/spellcheck/word_iterator.h"
#include "ulvo/renderer/page_environment.h"

namespace ulvo::api {

class SpellCheckClient : public engine::SpellCheckClient {
 public:
  // `provider` is asked only while `environment` lasts.
  SpellCheckClient(const std::string& language, bool auto_correct,
                   v8::Isolate* isolate, v8::Local<v8::Object> provider,
                   base::WeakPtr<PageEnvironment> environment);
  SpellCheckClient(const SpellCheckClient&) = delete;
  ~SpellCheckClient() override;

  // The first misspelling of `text`; both outs stay as they are if none.
  void SpellCheck(const std::u16string& text, int& misspelled_offset,
                  int& misspelled_length);

  // engine::SpellCheckClient:
  void RequestCheckingOfText(const std::u16string& text,
                             Completion completion) override;
  std::u16string AutoCorrectWord(const std::u16string& misspelled) override;

 private:
  class Iterator;

  std::vector<Misspelling> CheckText(const std::u16string& text,
                                     bool stop_at_first);
  bool CheckOneWord(const std::u16string& word);
  bool IsCompoundOfValidWords(const std::u16string& word);
  std::u16string FindTranspositionCorrection(const std::u16string& word);

  spellcheck::SpellcheckCharAttribute attribute_;
  // With and without contractions. A provider may cause a check while it is
  // being asked; such a check uses iterators of its own.
  spellcheck::SpellcheckWordIterator text_iterator_;
  spellcheck::SpellcheckWordIterator contraction_iterator_;
  bool text_iterator_busy_ = false;
  bool contraction_iterator_busy_ = false;
  const bool auto_correct_;
  v8::Isolate* const isolate_;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Object> provider_;
  // Empty unless the provider's "spellCheck" is a function.
  v8::Global<v8::Function> spell_check_;
  const base::WeakPtr<PageEnvironment> environment_;
};

// Whether the text has a letter of any script, rather than only digits,
// punctuation, symbols and spaces. From `start`, by code points.
bool ContainsScriptLetters(const std::u16string& text, size_t start);

}  // namespace ulvo::api
