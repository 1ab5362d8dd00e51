// Speech for the pages of a renderer, which the product provides: the page
// engine's speechSynthesis calls the synthesizer, and the synthesizer tells the
// client what became of each utterance, by the engine's handle of it. The
// renderer's main thread.
//
// The renderer's interface (engine::SpeechSynthesizer), which the product's
// TtsDispatcher implements; platform/desktop/speech_synthesizer.h is the voice
// that the main process speaks with.

#pragma once

#include <string>
#include <vector>

namespace engine {

struct SpeechUtterance {
  int handle;
  std::u16string text;
  std::u16string lang;
  std::u16string voice;
  double volume;
  double rate;
  double pitch;
};

struct SpeechVoice {
  std::u16string voice_uri;
  std::u16string name;
  std::u16string lang;
  bool local_service;
  bool is_default;
};

class SpeechSynthesizerClient {
 public:
  virtual void SetVoiceList(const std::vector<SpeechVoice>& voices) = 0;
  virtual void DidStartSpeaking(int handle) = 0;
  // Also for one that was interrupted or cancelled.
  virtual void DidFinishSpeaking(int handle) = 0;
  virtual void DidPauseSpeaking(int handle) = 0;
  virtual void DidResumeSpeaking(int handle) = 0;
  // The index counts UTF-16 units of the text.
  virtual void WordBoundaryEventOccurred(int handle, int char_index) = 0;
  virtual void SentenceBoundaryEventOccurred(int handle, int char_index) = 0;
  virtual void SpeakingErrorOccurred(int handle) = 0;

 protected:
  virtual ~SpeechSynthesizerClient() = default;
};

class SpeechSynthesizer {
 public:
  virtual ~SpeechSynthesizer() = default;

  // The client hears the voices later.
  virtual void UpdateVoiceList() = 0;
  virtual void Speak(const SpeechUtterance& utterance) = 0;
  // These act on all utterances.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Cancel() = 0;
};

}  // namespace engine
