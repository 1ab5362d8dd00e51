// What speaks for the speech controller. One for the process. UI thread.

#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class BrowserContext;
}

namespace speech {

enum TtsEventType {
  TTS_EVENT_START = 0,
  TTS_EVENT_END = 1,
  TTS_EVENT_WORD = 2,
  TTS_EVENT_SENTENCE = 3,
  TTS_EVENT_MARKER = 4,
  TTS_EVENT_INTERRUPTED = 5,
  TTS_EVENT_CANCELLED = 6,
  TTS_EVENT_ERROR = 7,
  TTS_EVENT_PAUSE = 8,
  TTS_EVENT_RESUME = 9,
};

// -1 stands for a value not given, which leaves the platform's own alone.
struct TtsContinuousParameters {
  double rate = -1;
  double pitch = -1;
  double volume = -1;
};

struct TtsVoiceData {
  std::string name;
  std::string lang;
  int gender = 0;
  std::string extension_id;
  std::set<TtsEventType> events;
  bool remote = false;
  bool native = false;
  std::string native_voice_identifier;
};

class TtsPlatform {
 public:
  virtual ~TtsPlatform() = default;

  virtual bool IsAvailable() const = 0;
  // Whether voices are still being loaded, so that an utterance should wait.
  virtual bool LoadBuiltInVoices(engine::BrowserContext* context) {
    return false;
  }
  // Reports the utterance's events to the controller by `utterance_id`.
  virtual bool Speak(int utterance_id, const std::string& text,
                     const std::string& lang, const TtsVoiceData& voice,
                     const TtsContinuousParameters& parameters) = 0;
  virtual bool StopSpeaking() = 0;
  virtual bool IsSpeaking() = 0;
  virtual void GetVoices(std::vector<TtsVoiceData>* voices) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;

  std::string GetError() const { return error_; }
  void ClearError() { error_.clear(); }
  void SetError(const std::string& error) { error_ = error; }

 private:
  std::string error_;
};

}  // namespace speech
