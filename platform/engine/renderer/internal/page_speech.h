// The page engine's speech: it puts our speechSynthesis in place of WebKit's,
// which speaks nothing here, in each new document of the page's frames, and is
// the client of the product's synthesizer, made when a page first needs it. A
// document's utterances are forgotten when the page gets a new one. It lives
// as long as the RenderView, on the renderer's main thread.

#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/renderer/render_view.h"
#include "platform/engine/renderer/speech_synthesizer.h"
#include "platform/engine/script_context.h"

namespace engine {

class PageSpeech final : public RenderViewObserver,
                         public SpeechSynthesizerClient {
 public:
  explicit PageSpeech(RenderView& view);
  PageSpeech(const PageSpeech&) = delete;
  ~PageSpeech();

  void Install(const ScriptContext& context);

 private:
  // What a document hears of an utterance, one of these.
  enum Event { kStart, kEnd, kPause, kResume, kWord, kSentence, kError };

  // RenderViewObserver:
  void DidCreateScriptContext() override;

  // SpeechSynthesizerClient:
  void SetVoiceList(const std::vector<SpeechVoice>& voices) override;
  void DidStartSpeaking(int handle) override { Report(handle, kStart); }
  void DidFinishSpeaking(int handle) override { Report(handle, kEnd); }
  void DidPauseSpeaking(int handle) override { Report(handle, kPause); }
  void DidResumeSpeaking(int handle) override { Report(handle, kResume); }
  void WordBoundaryEventOccurred(int handle, int char_index) override {
    Report(handle, kWord, char_index);
  }
  void SentenceBoundaryEventOccurred(int handle, int char_index) override {
    Report(handle, kSentence, char_index);
  }
  void SpeakingErrorOccurred(int handle) override { Report(handle, kError); }

  SpeechSynthesizer* synthesizer();
  void Report(int handle, Event event, int char_index = -1);

  RenderView& view_;
  std::unique_ptr<SpeechSynthesizer> synthesizer_;
  bool asked_for_synthesizer_ = false;
  int last_handle_ = 0;
  // The functions of the documents that report on each utterance, until it
  // ends, and of those that want to hear of voices.
  std::map<int, ScriptObject> dispatchers_;
  std::vector<ScriptObject> voice_listeners_;
};

}  // namespace engine
