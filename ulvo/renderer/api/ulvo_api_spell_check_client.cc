#include "ulvo/renderer/api/ulvo_api_spell_check_client.h"

#include <unicode/utf16.h>

#include "native_fenk/converter.h"
#include "platform/base/logging.h"

namespace ulvo::api {

// The client's own iterator while no other check uses it, else one made for
// the occasion. Null if the rules cannot be set up.
class SpellCheckClient::Iterator {
 public:
  Iterator(spellcheck::SpellcheckWordIterator& shared, bool& busy,
           const spellcheck::SpellcheckCharAttribute& attribute,
           bool allow_contractions)
      : busy_(busy ? nullptr : &busy) {
    if (busy_) {
      *busy_ = true;
      iterator_ = &shared;
    } else {
      own_ = std::make_unique<spellcheck::SpellcheckWordIterator>();
      iterator_ = own_.get();
    }
    if (!iterator_->IsInitialized() &&
        !iterator_->Initialize(&attribute, allow_contractions)) {
      iterator_ = nullptr;
    }
  }
  Iterator(const Iterator&) = delete;
  ~Iterator() {
    if (busy_) *busy_ = false;
  }

  spellcheck::SpellcheckWordIterator* get() const { return iterator_; }

 private:
  bool* const busy_;
  std::unique_ptr<spellcheck::SpellcheckWordIterator> own_;
  spellcheck::SpellcheckWordIterator* iterator_;
};

SpellCheckClient::SpellCheckClient(const std::string& language,
                                   bool auto_correct, v8::Isolate* isolate,
                                   v8::Local<v8::Object> provider,
                                   base::WeakPtr<PageEnvironment> environment)
    : auto_correct_(auto_correct),
      isolate_(isolate),
      environment_(std::move(environment)) {
  attribute_.SetDefaultLanguage(language);
  const v8::HandleScope scope(isolate);
  const auto context = isolate->GetCurrentContext();
  context_.Reset(isolate, context);
  provider_.Reset(isolate, provider);
  v8::Local<v8::Value> function;
  if (provider->Get(context, fenk::StringToV8(isolate, "spellCheck"))
          .ToLocal(&function) &&
      function->IsFunction()) {
    spell_check_.Reset(isolate, function.As<v8::Function>());
  }
}

SpellCheckClient::~SpellCheckClient() = default;

void SpellCheckClient::SpellCheck(const std::u16string& text,
                                  int& misspelled_offset,
                                  int& misspelled_length) {
  const std::vector<Misspelling> results = CheckText(text, true);
  if (results.size() != 1) return;
  misspelled_offset = results[0].location;
  misspelled_length = results[0].length;
}

void SpellCheckClient::RequestCheckingOfText(const std::u16string& text,
                                             Completion completion) {
  if (text.empty() || !ContainsScriptLetters(text, 0))
    return completion(std::nullopt);
  completion(CheckText(text, false));
}

std::u16string SpellCheckClient::AutoCorrectWord(
    const std::u16string& misspelled) {
  return auto_correct_ ? FindTranspositionCorrection(misspelled)
                       : std::u16string();
}

std::vector<SpellCheckClient::Misspelling> SpellCheckClient::CheckText(
    const std::u16string& text, bool stop_at_first) {
  std::vector<Misspelling> results;
  if (text.empty() || spell_check_.IsEmpty()) return results;
  const Iterator iterator(text_iterator_, text_iterator_busy_, attribute_,
                          true);
  if (!iterator.get()) {
    LOG(INFO) << "Failed to initialize SpellcheckWordIterator";
    return results;
  }
  // The provider may change whatever the caller's text belongs to.
  std::u16string copy = text;
  iterator.get()->SetText(copy.data(), copy.size());
  std::u16string word;
  int start, length;
  while (iterator.get()->GetNextWord(word, start, length)) {
    if (CheckOneWord(word) || IsCompoundOfValidWords(word)) continue;
    results.push_back({start, length});
    if (stop_at_first) break;
  }
  return results;
}

bool SpellCheckClient::CheckOneWord(const std::u16string& word) {
  if (spell_check_.IsEmpty() || !environment_) return true;
  const v8::HandleScope handle_scope(isolate_);
  const auto context = context_.Get(isolate_);
  const v8::Context::Scope context_scope(context);
  const v8::TryCatch try_catch(isolate_);
  v8::Local<v8::Value> argument = fenk::ConvertToV8(isolate_, word);
  v8::Local<v8::Value> result;
  if (!spell_check_.Get(isolate_)
           ->Call(context, provider_.Get(isolate_), 1, &argument)
           .ToLocal(&result) ||
      !result->IsBoolean()) {
    return true;
  }
  return result->IsTrue();
}

bool SpellCheckClient::IsCompoundOfValidWords(const std::u16string& word) {
  const Iterator iterator(contraction_iterator_, contraction_iterator_busy_,
                          attribute_, false);
  if (!iterator.get()) {
    LOG(INFO) << "Failed to initialize contraction_iterator_";
    return true;
  }
  iterator.get()->SetText(word.data(), word.size());
  std::u16string part;
  int start, length;
  while (iterator.get()->GetNextWord(part, start, length)) {
    if (!CheckOneWord(part)) return false;
  }
  return true;
}

std::u16string SpellCheckClient::FindTranspositionCorrection(
    const std::u16string& word) {
  constexpr size_t kMaxLength = 8;
  if (word.size() < 2 || word.size() > kMaxLength) return {};
  std::u16string swapped = word;
  std::u16string candidate;
  for (size_t i = 0; i + 1 < swapped.size(); ++i) {
    std::swap(swapped[i], swapped[i + 1]);
    int offset = 0, length = 0;
    SpellCheck(swapped, offset, length);
    if (length == 0) {
      // Two ways to correct it are none.
      if (!candidate.empty()) return {};
      candidate = swapped;
    }
    std::swap(swapped[i], swapped[i + 1]);
  }
  return candidate;
}

bool ContainsScriptLetters(const std::u16string& text, size_t start) {
  for (size_t at = start; at < text.size();) {
    UChar32 code_point;
    U16_NEXT(text.data(), at, text.size(), code_point);
    UErrorCode status = U_ZERO_ERROR;
    if (uscript_getScript(code_point, &status) != USCRIPT_COMMON) return true;
  }
  return false;
}

}  // namespace ulvo::api
