// The speech platform of the desktop: espeak-ng, with one voice, "native". It
// turns an utterance's rate, pitch and volume into the synthesiser's settings,
// and reports its events to the controller by the controller's utterance id.
// One for the process, never destroyed. UI thread.

#pragma once

#include "platform/desktop/speech_synthesizer.h"
#include "services/speech/tts_platform.h"

namespace speech {

class TtsPlatformLinux : public TtsPlatform {
 public:
  static TtsPlatformLinux& GetInstance();

  // How the page's numbers, which are -1 when not given, become the
  // synthesiser's.
  static desktop::SpeechSynthesizer::Prosody ToProsody(
      const TtsContinuousParameters& parameters);

  // TtsPlatform:
  bool IsAvailable() const override { return true; }
  bool Speak(int utterance_id, const std::string& text, const std::string& lang,
             const TtsVoiceData& voice,
             const TtsContinuousParameters& parameters) override;
  bool StopSpeaking() override;
  bool IsSpeaking() override;
  void GetVoices(std::vector<TtsVoiceData>* voices) override;
  void Pause() override;
  void Resume() override;

 private:
  TtsPlatformLinux();

  void OnEvent(desktop::SpeechSynthesizer::Event event, int char_index);

  desktop::SpeechSynthesizer synthesizer_;
  // Of the last utterance started, -1 before the first or after a stop.
  int utterance_id_ = -1;
  bool started_ = false;
  int char_position_ = 0;
  bool paused_ = false;
};

}  // namespace speech
