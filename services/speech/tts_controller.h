// Owns the utterances of all pages: it speaks one at a time, in the order in
// which they came, chooses a voice for each, and hands the platform's events
// to each utterance's sender. Pause and resume act on all of them. One for the
// process, made on first use. UI thread.

#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "services/speech/tts_platform.h"

namespace speech {

class TtsUtterance;

class TtsUtteranceEventDelegate {
 public:
  virtual void OnTtsEvent(TtsUtterance* utterance, TtsEventType event_type,
                          int char_index, const std::string& error_message) = 0;

 protected:
  virtual ~TtsUtteranceEventDelegate() = default;
};

class TtsVoicesChangedDelegate {
 public:
  virtual void OnVoicesChanged() = 0;

 protected:
  virtual ~TtsVoicesChangedDelegate() = default;
};

class TtsUtterance {
 public:
  explicit TtsUtterance(engine::BrowserContext* browser_context);
  TtsUtterance(const TtsUtterance&) = delete;
  ~TtsUtterance();

  // Tells the delegate, and drops it once the event ends the utterance.
  void OnTtsEvent(TtsEventType event_type, int char_index,
                  const std::string& error_message);
  // Marks it finished without an event.
  void Finish() { finished_ = true; }

  int id() const { return id_; }
  engine::BrowserContext* browser_context() const { return browser_context_; }

  const std::string& text() const { return text_; }
  void set_text(const std::string& text) { text_ = text; }
  int src_id() const { return src_id_; }
  void set_src_id(int src_id) { src_id_ = src_id; }
  const std::string& voice_name() const { return voice_name_; }
  void set_voice_name(const std::string& name) { voice_name_ = name; }
  const std::string& lang() const { return lang_; }
  void set_lang(const std::string& lang) { lang_ = lang; }
  int gender() const { return gender_; }
  const TtsContinuousParameters& continuous_parameters() const {
    return continuous_parameters_;
  }
  void set_continuous_parameters(const TtsContinuousParameters& parameters) {
    continuous_parameters_ = parameters;
  }
  bool can_enqueue() const { return can_enqueue_; }
  void set_can_enqueue(bool can_enqueue) { can_enqueue_ = can_enqueue; }
  const std::set<TtsEventType>& required_event_types() const {
    return required_event_types_;
  }
  void set_event_delegate(base::WeakPtr<TtsUtteranceEventDelegate> delegate) {
    event_delegate_ = std::move(delegate);
  }
  int char_index() const { return char_index_; }
  bool finished() const { return finished_; }

 private:
  const int id_;
  engine::BrowserContext* const browser_context_;
  std::string text_;
  int src_id_ = -1;
  std::string voice_name_;
  std::string lang_;
  int gender_ = 0;
  TtsContinuousParameters continuous_parameters_;
  bool can_enqueue_ = false;
  std::set<TtsEventType> required_event_types_;
  int char_index_ = 0;
  bool finished_ = false;
  base::WeakPtr<TtsUtteranceEventDelegate> event_delegate_;
};

class TtsController {
 public:
  static TtsController& GetInstance();

  bool IsSpeaking();
  void SpeakOrEnqueue(std::unique_ptr<TtsUtterance> utterance);
  void Stop();
  void Pause();
  void Resume();
  // From the platform.
  void OnTtsEvent(int utterance_id, TtsEventType event_type, int char_index,
                  const std::string& error_message);
  void GetVoices(engine::BrowserContext* browser_context,
                 std::vector<TtsVoiceData>* voices);
  void VoicesChanged();
  void AddVoicesChangedDelegate(TtsVoicesChangedDelegate* delegate);
  void RemoveVoicesChangedDelegate(TtsVoicesChangedDelegate* delegate);
  void SetPlatform(TtsPlatform* platform) { platform_ = platform; }
  int QueueSize() const { return int(utterance_queue_.size()); }

  // The index of the voice that suits the utterance best, or -1.
  static int GetMatchingVoice(const TtsUtterance& utterance,
                              const std::vector<TtsVoiceData>& voices);

 private:
  TtsController() = default;
  ~TtsController();

  TtsPlatform* GetPlatform();
  void SpeakNow(std::unique_ptr<TtsUtterance> utterance);
  void FinishCurrentUtterance();
  void SpeakNextUtterance();
  void ClearUtteranceQueue(bool send_events);

  std::unique_ptr<TtsUtterance> current_utterance_;
  bool paused_ = false;
  std::deque<std::unique_ptr<TtsUtterance>> utterance_queue_;
  std::set<TtsVoicesChangedDelegate*> voices_changed_delegates_;
  TtsPlatform* platform_ = nullptr;
};

}  // namespace speech
