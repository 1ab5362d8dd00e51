// Speaks text aloud, one utterance at a time. espeak-ng turns the text into
// sound on a thread of its own, and GStreamer plays it on the desktop's sound
// server, or against its clock alone where there is none, so that an utterance
// takes its time either way. Events come as the sound reaches them. UI thread.
//
// The platform's voice (desktop::SpeechSynthesizer), which the main process's
// TtsPlatformLinux speaks through.
// platform/engine/renderer/speech_synthesizer.h is the renderer's interface for
// the pages' speechSynthesis.

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace desktop {

class SpeechSynthesizer {
 public:
  enum class Event { kStart, kWord, kSentence, kEnd, kError };
  // The index counts UTF-16 units of the text.
  using EventCallback = std::function<void(Event event, int char_index)>;

  // In the synthesiser's own units; out-of-range values are clamped.
  struct Prosody {
    int words_per_minute = 175;  // 80 to 450
    int pitch = 50;              // 0 to 100
    int volume = 100;            // 0 to 200, where 100 is as recorded
  };

  explicit SpeechSynthesizer(EventCallback callback);
  SpeechSynthesizer(const SpeechSynthesizer&) = delete;
  ~SpeechSynthesizer();

  // Replaces what is being spoken, without an event for it. The text is plain
  // UTF-8: markup in it is read out as it stands.
  void Speak(const std::string& text, const Prosody& prosody);
  void Stop();
  void Pause();
  void Resume();
  bool IsSpeaking() const;

 private:
  class Utterance;

  EventCallback callback_;
  std::unique_ptr<Utterance> utterance_;
};

}  // namespace desktop
