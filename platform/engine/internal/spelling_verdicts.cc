#include "platform/engine/internal/spelling_verdicts.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <deque>

#include "platform/base/internal/async.h"
#include "platform/base/strings.h"
#include "platform/engine/browser_client.h"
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

// Whether WebKit checks spelling at all.
bool g_started = false;
// The page that last got input, and the one whose turn it is, if any.
SpellingVerdicts* g_current = nullptr;
SpellingVerdicts* g_turn = nullptr;

struct WaitingTurn {
  SpellingVerdicts* page;
  std::function<void()> granted;
};
// Pages waiting for the turn, in the order they asked.
std::deque<WaitingTurn>& Waiting() {
  static std::deque<WaitingTurn> waiting;
  return waiting;
}

}  // namespace

SpellingVerdicts::SpellingVerdicts(WebKitWebView* view) : view_(view) {}

SpellingVerdicts::~SpellingVerdicts() {
  if (g_current == this) g_current = nullptr;
  // A renderer that is gone answers no more; its edits that wait are dropped.
  std::erase_if(Waiting(),
                [this](const auto& each) { return each.page == this; });
  if (g_turn == this) GiveBackTurn();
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
             message,
             [this](const std::u16string& text,
                    const std::vector<std::u16string>& misspelled,
                    const auto& reply) {
               // The renderer waits for the answer, and makes its edit after
               // it: so the edit's checks come in this page's turn.
               TakeTurn([this, text, misspelled, reply] {
                 reported_edit_ = true;
                 Update(text, misspelled);
                 reply(true);
               });
             }) ||
         RendererHostMsg_SpellingDone::Dispatch(message, [this] {
           reported_edit_ = false;
           GiveBackTurnIfDone();
         });
}

void SpellingVerdicts::MakeCurrent() { g_current = this; }

void SpellingVerdicts::ClearCurrent() { g_current = nullptr; }

void SpellingVerdicts::Edit(std::function<void()> edit) {
  MakeCurrent();
  if (!g_started) return edit();
  TakeTurn([this, edit = std::move(edit)] {
    edit();
    ++product_edits_;
    // The renderer runs a script of the view after the edits that it was sent
    // before it; the check of an edit is over when the edit is.
    base::CallAsync(webkit_web_view_evaluate_javascript, view_, "void 0",
                    gssize(-1), static_cast<const char*>(nullptr),
                    static_cast<const char*>(nullptr),
                    static_cast<GCancellable*>(nullptr))(
        [weak = weak_factory_.GetWeakPtr()](GAsyncResult*) {
          if (!weak) return;
          weak->product_edits_ = std::max(0, weak->product_edits_ - 1);
          weak->GiveBackTurnIfDone();
        });
  });
}

void SpellingVerdicts::TakeTurn(std::function<void()> granted) {
  if (g_turn && g_turn != this) {
    Waiting().push_back({this, std::move(granted)});
    return;
  }
  g_turn = this;
  turn_limit_.Start(BrowserClient::Get().GetLimits().spelling_turn,
                    [this] { GiveBackTurn(); });
  granted();
}

void SpellingVerdicts::GiveBackTurnIfDone() {
  if (!reported_edit_ && product_edits_ == 0) GiveBackTurn();
}

void SpellingVerdicts::GiveBackTurn() {
  if (g_turn != this) return;
  turn_limit_.Stop();
  reported_edit_ = false;
  product_edits_ = 0;
  g_turn = nullptr;
  while (!g_turn && !Waiting().empty()) {
    // The next page gets the turn for all that it waits with, in order.
    SpellingVerdicts* next = Waiting().front().page;
    std::vector<std::function<void()>> granted;
    std::erase_if(Waiting(), [&](WaitingTurn& each) {
      if (each.page != next) return false;
      granted.push_back(std::move(each.granted));
      return true;
    });
    for (auto& each : granted) next->TakeTurn(std::move(each));
  }
}

void SpellingVerdicts::Start() {
  if (std::exchange(g_started, true)) return;
  hooks::CheckSpellingWith([](std::string_view word) {
    const SpellingVerdicts* asked = g_turn ? g_turn : g_current;
    return asked && asked->IsMisspelled(word);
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
