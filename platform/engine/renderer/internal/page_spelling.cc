/*
 * Takes text from a page's script, has the view's SpellCheckClient look at it, and sends the main
 * process the words found wrong. Check does this for the text around an edit and posts EditDone to
 * mark the end of the task; Correct asks the same client about a single word and returns its
 * replacement, or an empty string. Both do nothing while there is no client.
 */
#include "platform/engine/renderer/internal/page_spelling.h"

#include "platform/base/task_runner.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/page_spelling.js.h"

namespace engine {
namespace {

// Nothing unless the script passed exactly one string. An empty string does count, and is left to
// the callers to turn away.
std::optional<std::u16string> TextArgument(std::span<ScriptValue> arguments) {
  if (arguments.size() != 1) return std::nullopt;
  const auto* text = std::get_if<std::u16string>(&arguments[0]);
  if (!text) return std::nullopt;
  return *text;
}

}  // namespace

PageSpelling::PageSpelling(RenderView& view) : view_(view) {}

PageSpelling::~PageSpelling() = default;

void PageSpelling::Install(const ScriptContext& context) {
  const auto active = [this](std::span<ScriptValue>) -> ScriptValue {
    return client_ != nullptr;
  };
  const auto check = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    if (const auto text = TextArgument(arguments)) Check(*text);
    return {};
  };
  const auto correct = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    if (const auto word = TextArgument(arguments)) return Correct(*word);
    return {};
  };
  if (const auto install =
          context.Evaluate(embedded::kPageSpellingJs, "vantorin:spelling")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(active), context.CreateFunction(check),
                  context.CreateFunction(correct)});
  }
}

void PageSpelling::SetClient(std::shared_ptr<SpellCheckClient> client) {
  if (!client_ && !client) return;
  client_ = std::move(client);
  // For the first client started_ is still false, so only StartSpelling goes out. Each later
  // change, to another client or to none, sends only ForgetSpelling.
  if (started_) view_.channel().Send(RendererHostMsg_ForgetSpelling::Create());
  if (client_ && !std::exchange(started_, true))
    RendererHostMsg_StartSpelling::Call(view_.channel());
}

void PageSpelling::Check(const std::u16string& text) {
  const std::shared_ptr<SpellCheckClient> client = client_;
  if (!client || text.empty()) return;
  std::optional<std::vector<std::u16string>> misspelled;
  // The callback writes to locals of this call, so the client has to run it before
  // RequestCheckingOfText returns.
  client->RequestCheckingOfText(
      text,
      [&](std::optional<std::vector<SpellCheckClient::Misspelling>> results) {
        if (!results) return;
        // An empty list is an answer too, that no word is wrong, and is sent on; no list at all
        // sends nothing.
        misspelled.emplace();
        for (const auto& [location, length] : *results) {
          // A location past the end would make substr throw, but a length that is too great is
          // cut: in a text of 5, location 3 with length 10 gives the last two characters.
          if (location >= 0 && length > 0 && size_t(location) < text.size())
            misspelled->push_back(text.substr(location, length));
        }
      });
  if (!misspelled) return;
  RendererHostMsg_SpellingVerdicts::Call(view_.channel(), text, *misspelled);
  // The edit, and WebKit's checks of it, happen in the task that asked; then
  // the main process may answer other pages' checks again.
  if (std::exchange(edit_reported_, true)) return;
  // One task covers all the checks made until it runs. It is not nestable, so a loop run inside
  // the current task does not bring it forward, and the weak binding drops it if this object goes
  // first.
  base::TaskRunner::Current()->Post(
      {.closure = weak_factory_.Bind(&PageSpelling::EditDone),
       .nestable = false});
}

void PageSpelling::EditDone() {
  edit_reported_ = false;
  view_.channel().Send(RendererHostMsg_SpellingDone::Create());
}

std::u16string PageSpelling::Correct(const std::u16string& word) {
  const std::shared_ptr<SpellCheckClient> client = client_;
  if (!client || word.empty()) return {};
  bool misspelled = false;
  client->RequestCheckingOfText(
      word,
      [&](std::optional<std::vector<SpellCheckClient::Misspelling>> results) {
        // Only a single finding that covers the whole word counts: for "teh" that is {0, 3}. A
        // finding in just a part of it leaves the word alone.
        misspelled = results && results->size() == 1 &&
                     results->front() ==
                         SpellCheckClient::Misspelling{0, int(word.size())};
      });
  return misspelled ? client->AutoCorrectWord(word) : std::u16string();
}

}  // namespace engine
