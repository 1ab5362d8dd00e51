#include "platform/engine/internal/spelling_verdicts.h"

#include <unicode/uchar.h>

#include "platform/base/strings.h"
#include "platform/engine/hooks/spelling.h"
#include "platform/engine/internal/engine_messages.h"

namespace engine {
namespace {

// Beyond this many misspelled words a page is assumed to be done with the
// older ones.
constexpr size_t kMaxMisspelled = 10000;
// A renderer sends the text around an edit, and what it pastes. Anything
// longer is ignored, so that a page cannot keep the main process busy.
constexpr size_t kMaxText = 1 << 17;
// No word is longer.
constexpr size_t kMaxWord = 1024;

// The runs of the text between spaces and punctuation, apostrophes aside.
std::set<std::string, std::less<>> SplitAtSpaces(const std::u16string& text) {
  std::set<std::string, std::less<>> tokens;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    const char16_t unit = at < text.size() ? text[at] : u' ';
    const bool apostrophe = unit == u'\'' || unit == u'\u2019';
    if (!apostrophe && (u_isUWhiteSpace(unit) || u_ispunct(unit))) {
      if (at > start)
        tokens.insert(base::Utf16ToUtf8(text.substr(start, at - start)));
      start = at + 1;
    }
  }
  return tokens;
}

SpellingVerdicts* g_current = nullptr;

}  // namespace

SpellingVerdicts::SpellingVerdicts(WebKitWebView* view) : view_(view) {}

SpellingVerdicts::~SpellingVerdicts() {
  if (g_current == this) g_current = nullptr;
}

bool SpellingVerdicts::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_StartSpelling::Dispatch(message,
                                                 [this](const auto& reply) {
                                                   Start();
                                                   reply(true);
                                                 }) ||
         RendererHostMsg_ForgetSpelling::Dispatch(
             message, [this] { misspelled_.clear(); }) ||
         RendererHostMsg_SpellingVerdicts::Dispatch(
             message, [this](const std::u16string& text,
                             const std::vector<std::u16string>& misspelled,
                             const auto& reply) {
               Update(text, misspelled);
               reply(true);
             });
}

void SpellingVerdicts::MakeCurrent() { g_current = this; }

void SpellingVerdicts::ClearCurrent() { g_current = nullptr; }

void SpellingVerdicts::Start() {
  MakeCurrent();
  static bool started = false;
  if (std::exchange(started, true)) return;
  hooks::CheckSpellingWith([](std::string_view word) {
    return g_current && g_current->IsMisspelled(word);
  });
  // Both settings are WebKit's for the whole process. The language only
  // makes WebKit open a dictionary, which the page's checker stands for.
  WebKitWebContext* context = webkit_web_view_get_context(view_);
  const char* const languages[] = {"en_US", nullptr};
  webkit_web_context_set_spell_checking_languages(context, languages);
  webkit_web_context_set_spell_checking_enabled(context, true);
}

void SpellingVerdicts::Update(const std::u16string& text,
                              const std::vector<std::u16string>& misspelled) {
  MakeCurrent();
  if (text.size() > kMaxText || misspelled.size() > kMaxMisspelled) return;
  std::set<std::string, std::less<>> words;
  for (const std::u16string& word : misspelled) {
    if (word.size() <= kMaxWord) words.insert(base::Utf16ToUtf8(word));
  }
  // Words of the text that the page no longer rejects, as after its checker
  // changed its mind, are correct again.
  const auto checked = SplitAtSpaces(text);
  std::erase_if(misspelled_, [&](const std::string& word) {
    return !words.contains(word) && checked.contains(word);
  });
  if (misspelled_.size() + words.size() > kMaxMisspelled) misspelled_.clear();
  misspelled_.merge(words);
}

bool SpellingVerdicts::IsMisspelled(std::string_view word) const {
  return misspelled_.contains(word);
}

}  // namespace engine
