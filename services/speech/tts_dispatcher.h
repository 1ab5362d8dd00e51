// The renderer's speech synthesizer: it sends each request of the pages to the
// main process, and turns what comes back into calls on the page engine's
// client. Made when a page first needs speech, it lives as long as the view.
// The renderer's main thread.

#pragma once

#include <unordered_map>

#include "platform/engine/renderer/render_view.h"
#include "platform/engine/renderer/speech_synthesizer.h"
#include "services/speech/tts_messages.h"

namespace speech {

class TtsDispatcher : public engine::SpeechSynthesizer,
                      public engine::RenderViewObserver {
 public:
  TtsDispatcher(engine::RenderView& view,
                engine::SpeechSynthesizerClient& client);
  TtsDispatcher(const TtsDispatcher&) = delete;
  ~TtsDispatcher() override;

  // engine::SpeechSynthesizer:
  void UpdateVoiceList() override;
  void Speak(const engine::SpeechUtterance& utterance) override;
  void Pause() override;
  void Resume() override;
  void Cancel() override;

 private:
  // engine::RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  void OnSetVoiceList(const std::vector<TtsVoice>& voices);
  // Calls `report` with the engine's handle, if the id is known, and forgets
  // it if the message ends the utterance.
  void Report(int id, bool ends, auto report);

  engine::RenderView& view_;
  engine::SpeechSynthesizerClient& client_;
  // The engine's handles, by the ids that the main process knows.
  std::unordered_map<int, int> utterances_;
};

}  // namespace speech
