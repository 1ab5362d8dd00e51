#include "services/speech/tts_platform_linux.h"

#include <algorithm>
#include <cmath>

#include "services/speech/tts_controller.h"

namespace speech {
namespace {

using Event = desktop::SpeechSynthesizer::Event;

// A value that was not given is -1, and so is NaN.
bool IsGiven(double value) { return value >= 0; }

}  // namespace

TtsPlatformLinux& TtsPlatformLinux::GetInstance() {
  static auto* const platform = new TtsPlatformLinux;
  return *platform;
}

TtsPlatformLinux::TtsPlatformLinux()
    : synthesizer_([this](Event event, int index) { OnEvent(event, index); }) {}

desktop::SpeechSynthesizer::Prosody TtsPlatformLinux::ToProsody(
    const TtsContinuousParameters& parameters) {
  desktop::SpeechSynthesizer::Prosody prosody;
  // First on the scale of -10 to 10 at which a rate of 0.1 is -10, 1 is 0 and
  // 10 is 10, where each step of 10 triples or thirds the speed.
  if (IsGiven(parameters.rate)) {
    const int rate =
        int(10 * std::log10(std::clamp(parameters.rate, 0.1, 10.)));
    prosody.words_per_minute = int(175 * std::pow(3, rate / 10.));
  }
  if (IsGiven(parameters.pitch)) {
    const int pitch = int(std::clamp(parameters.pitch, 0., 2.) * 10 - 10);
    prosody.pitch = 50 + 5 * pitch;
  }
  if (IsGiven(parameters.volume))
    prosody.volume = int(std::clamp(parameters.volume, 0., 1.) * 100);
  return prosody;
}

bool TtsPlatformLinux::Speak(int utterance_id, const std::string& text,
                             const std::string& lang, const TtsVoiceData& voice,
                             const TtsContinuousParameters& parameters) {
  utterance_id_ = utterance_id;
  started_ = true;
  char_position_ = 0;
  paused_ = false;
  synthesizer_.Speak(text, ToProsody(parameters));
  return true;
}

bool TtsPlatformLinux::StopSpeaking() {
  // What the old utterance might still report is not its own any more.
  utterance_id_ = -1;
  started_ = false;
  paused_ = false;
  synthesizer_.Stop();
  return true;
}

bool TtsPlatformLinux::IsSpeaking() { return synthesizer_.IsSpeaking(); }

void TtsPlatformLinux::GetVoices(std::vector<TtsVoiceData>* voices) {
  voices->push_back({
      .name = "native",
      .events = {TTS_EVENT_START, TTS_EVENT_END, TTS_EVENT_MARKER,
                 TTS_EVENT_WORD, TTS_EVENT_SENTENCE, TTS_EVENT_PAUSE,
                 TTS_EVENT_RESUME},
      .native = true,
  });
}

void TtsPlatformLinux::Pause() {
  if (!started_ || paused_) return;
  synthesizer_.Pause();
  paused_ = true;
  TtsController::GetInstance().OnTtsEvent(utterance_id_, TTS_EVENT_PAUSE,
                                          char_position_, "");
}

void TtsPlatformLinux::Resume() {
  if (!started_ || !paused_) return;
  synthesizer_.Resume();
  paused_ = false;
  TtsController::GetInstance().OnTtsEvent(utterance_id_, TTS_EVENT_RESUME,
                                          char_position_, "");
}

void TtsPlatformLinux::OnEvent(Event event, int char_index) {
  TtsEventType type = TTS_EVENT_ERROR;
  switch (event) {
    case Event::kStart:
      type = TTS_EVENT_START;
      char_index = 0;
      break;
    case Event::kWord:
      type = TTS_EVENT_WORD;
      break;
    case Event::kSentence:
      type = TTS_EVENT_SENTENCE;
      break;
    case Event::kEnd:
      type = TTS_EVENT_END;
      break;
    case Event::kError:
      type = TTS_EVENT_ERROR;
      SetError("The speech could not be synthesised or played");
      break;
  }
  if (char_index >= 0) char_position_ = char_index;
  // The controller may start another utterance from here.
  TtsController::GetInstance().OnTtsEvent(
      utterance_id_, type, char_index,
      type == TTS_EVENT_ERROR ? GetError() : "");
}

}  // namespace speech
