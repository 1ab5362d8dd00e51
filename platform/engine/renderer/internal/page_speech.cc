/*
 * Gives a document's script functions to speak, pause, resume, cancel and listen for voices, and
 * passes what the synthesizer reports back to the document. Speaking stores the document's
 * function under a new handle; Report finds it by that handle and drops it at kEnd or kError.
 * Handles go on counting across documents, so a late report on an old document's utterance finds
 * nothing instead of reaching a new one's.
 */
#include "platform/engine/renderer/internal/page_speech.h"

#include <nlohmann/json.hpp>

#include "platform/base/strings.h"
#include "platform/base/task_runner.h"
#include "platform/engine/renderer/internal/page_speech.js.h"
#include "platform/engine/renderer/internal/renderer_process.h"
#include "platform/engine/renderer/renderer_client.h"

namespace engine {

PageSpeech::PageSpeech(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

PageSpeech::~PageSpeech() { view_.observers().RemoveObserver(this); }

SpeechSynthesizer* PageSpeech::synthesizer() {
  // The flag is set before the client is asked, so it is asked at most once: a null answer is
  // final, and the page then has no synthesizer for good.
  if (!std::exchange(asked_for_synthesizer_, true)) {
    if (RendererClient* const client = RendererProcess::GetClient())
      synthesizer_ = client->OverrideSpeechSynthesizer(view_, *this);
  }
  return synthesizer_.get();
}

void PageSpeech::Install(const ScriptContext& context) {
  const auto speak = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    if (arguments.size() != 7) return {};
    const auto* dispatch = std::get_if<ScriptObject>(&arguments[0]);
    const std::u16string* texts[3];
    double numbers[3];
    // Texts are arguments 1 to 3 and numbers 4 to 6, so the last round, with i = 2, reads
    // arguments 3 and 6.
    for (int i = 0; i < 3; ++i) {
      texts[i] = std::get_if<std::u16string>(&arguments[i + 1]);
      const double* number = std::get_if<double>(&arguments[i + 4]);
      if (!texts[i] || !number) return {};
      numbers[i] = *number;
    }
    if (!dispatch) return {};
    const int handle = ++last_handle_;
    // Stored before Speak, so that a report made from inside that call already finds the function.
    dispatchers_.emplace(handle, *dispatch);
    if (SpeechSynthesizer* const speech = synthesizer()) {
      speech->Speak({handle, *texts[0], *texts[1], *texts[2], numbers[0],
                     numbers[1], numbers[2]});
    } else {
      // Once the document knows the handle.
      base::TaskRunner::Current()->PostTask(
          [this, handle] { Report(handle, kError); });
    }
    return double(handle);
  };
  // Makes the script function for one synthesizer method without arguments. The pointer to the
  // method is captured by value, as the inner function outlives this call.
  const auto act = [this](void (SpeechSynthesizer::*action)()) {
    return [this, action](std::span<ScriptValue>) -> ScriptValue {
      if (SpeechSynthesizer* const speech = synthesizer()) (speech->*action)();
      return {};
    };
  };
  const auto listen = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto* listener = arguments.size() == 1
                               ? std::get_if<ScriptObject>(&arguments[0])
                               : nullptr;
    if (!listener) return {};
    // Added before the list is asked for, so that an answer given at once reaches this listener
    // too. SetVoiceList tells every listener, so earlier ones hear the list again.
    voice_listeners_.push_back(*listener);
    if (SpeechSynthesizer* const speech = synthesizer()) {
      speech->UpdateVoiceList();
    }
    return {};
  };
  if (const auto install =
          context.Evaluate(embedded::kPageSpeechJs, "vantorin:speech")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(speak),
                  context.CreateFunction(act(&SpeechSynthesizer::Pause)),
                  context.CreateFunction(act(&SpeechSynthesizer::Resume)),
                  context.CreateFunction(act(&SpeechSynthesizer::Cancel)),
                  context.CreateFunction(listen)});
  }
}

// What the old document spoke goes on, but nobody hears of it.
void PageSpeech::DidCreateScriptContext() {
  dispatchers_.clear();
  voice_listeners_.clear();
}

void PageSpeech::SetVoiceList(const std::vector<SpeechVoice>& voices) {
  nlohmann::json list = nlohmann::json::array();
  for (const SpeechVoice& voice : voices) {
    list.push_back({{"voiceURI", base::Utf16ToUtf8(voice.voice_uri)},
                    {"name", base::Utf16ToUtf8(voice.name)},
                    {"lang", base::Utf16ToUtf8(voice.lang)},
                    {"localService", voice.local_service},
                    {"default", voice.is_default}});
  }
  // Compact JSON. With the replace handler, invalid UTF-8 becomes U+FFFD, where dump would by
  // default throw.
  const std::u16string json = base::Utf8ToUtf16(
      list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // Goes through a copy, since a listener's script may add another listener and so reallocate the
  // vector.
  for (const ScriptObject& listener : std::vector(voice_listeners_))
    ScriptContext::Of(listener).Call(listener, {json});
}

void PageSpeech::Report(int handle, Event event, int char_index) {
  const auto found = dispatchers_.find(handle);
  if (found == dispatchers_.end()) return;
  const ScriptObject dispatch = found->second;
  // Only these two end an utterance. The entry goes before the script runs, so a further report on
  // the handle is dropped; the copy above keeps the function for this last call.
  if (event == kEnd || event == kError) dispatchers_.erase(found);
  ScriptContext::Of(dispatch).Call(
      dispatch, {double(handle), double(event), double(char_index)});
}

}  // namespace engine
