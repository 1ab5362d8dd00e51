#include "services/speech/tts_controller.h"

#include <algorithm>

#include "services/speech/tts_platform_linux.h"

namespace speech {
namespace {

// Shortened, "fr-FR" and "fr-CA" become "fr"; "fra" stays.
std::string Language(const std::string& lang, bool shorten) {
  return shorten && lang.size() >= 5 && lang[2] == '-' ? lang.substr(0, 2)
                                                       : lang;
}

int g_last_utterance_id = 0;

}  // namespace

TtsUtterance::TtsUtterance(engine::BrowserContext* browser_context)
    : id_(g_last_utterance_id++), browser_context_(browser_context) {}

TtsUtterance::~TtsUtterance() = default;

void TtsUtterance::OnTtsEvent(TtsEventType event_type, int char_index,
                              const std::string& error_message) {
  if (char_index >= 0) char_index_ = char_index;
  const bool final =
      event_type == TTS_EVENT_END || event_type == TTS_EVENT_INTERRUPTED ||
      event_type == TTS_EVENT_CANCELLED || event_type == TTS_EVENT_ERROR;
  if (final) finished_ = true;
  if (TtsUtteranceEventDelegate* delegate = event_delegate_.get())
    delegate->OnTtsEvent(this, event_type, char_index, error_message);
  if (finished_) event_delegate_ = {};
}

TtsController& TtsController::GetInstance() {
  static TtsController controller;
  return controller;
}

TtsController::~TtsController() {
  if (current_utterance_) current_utterance_->Finish();
  ClearUtteranceQueue(/*send_events=*/false);
}

TtsPlatform* TtsController::GetPlatform() {
  if (!platform_) platform_ = &TtsPlatformLinux::GetInstance();
  return platform_;
}

bool TtsController::IsSpeaking() {
  return current_utterance_ || GetPlatform()->IsSpeaking();
}

void TtsController::SpeakOrEnqueue(std::unique_ptr<TtsUtterance> utterance) {
  if (paused_ && !utterance->can_enqueue()) {
    Stop();
    paused_ = true;
    return;
  }
  if (paused_ || (IsSpeaking() && utterance->can_enqueue())) {
    utterance_queue_.push_back(std::move(utterance));
  } else {
    Stop();
    SpeakNow(std::move(utterance));
  }
}

int TtsController::GetMatchingVoice(const TtsUtterance& utterance,
                                    const std::vector<TtsVoiceData>& voices) {
  for (const bool shorten : {false, true}) {
    for (size_t i = 0; i < voices.size(); ++i) {
      const TtsVoiceData& voice = voices[i];
      if (!voice.name.empty() && !utterance.voice_name().empty() &&
          voice.name != utterance.voice_name())
        continue;
      if (!voice.lang.empty() && !utterance.lang().empty() &&
          Language(voice.lang, shorten) != Language(utterance.lang(), shorten))
        continue;
      if (voice.gender != 0 && utterance.gender() != 0 &&
          voice.gender != utterance.gender())
        continue;
      if (!std::ranges::includes(voice.events,
                                 utterance.required_event_types()))
        continue;
      return int(i);
    }
  }
  return -1;
}

void TtsController::SpeakNow(std::unique_ptr<TtsUtterance> utterance) {
  TtsPlatform* const platform = GetPlatform();
  const bool loading =
      platform->LoadBuiltInVoices(utterance->browser_context());
  std::vector<TtsVoiceData> voices;
  GetVoices(utterance->browser_context(), &voices);
  const int index = GetMatchingVoice(*utterance, voices);
  TtsVoiceData voice;
  if (index >= 0) {
    voice = voices[index];
  } else {
    voice.native = true;
  }

  current_utterance_ = std::move(utterance);
  platform->ClearError();
  const TtsUtterance& current = *current_utterance_;
  if (platform->Speak(current.id(), current.text(), current.lang(), voice,
                      current.continuous_parameters()))
    return;
  std::unique_ptr<TtsUtterance> refused = std::move(current_utterance_);
  if (loading) {
    utterance_queue_.push_back(std::move(refused));
    return;
  }
  refused->OnTtsEvent(TTS_EVENT_ERROR, -1, platform->GetError());
}

void TtsController::Stop() {
  paused_ = false;
  TtsPlatform* const platform = GetPlatform();
  platform->ClearError();
  platform->StopSpeaking();
  if (current_utterance_)
    current_utterance_->OnTtsEvent(TTS_EVENT_INTERRUPTED, -1, "");
  FinishCurrentUtterance();
  ClearUtteranceQueue(/*send_events=*/true);
}

void TtsController::Pause() {
  paused_ = true;
  if (current_utterance_) {
    GetPlatform()->ClearError();
    GetPlatform()->Pause();
  }
}

void TtsController::Resume() {
  paused_ = false;
  if (current_utterance_) {
    GetPlatform()->ClearError();
    GetPlatform()->Resume();
  } else {
    SpeakNextUtterance();
  }
}

void TtsController::OnTtsEvent(int utterance_id, TtsEventType event_type,
                               int char_index,
                               const std::string& error_message) {
  // Those of an utterance that was stopped may still come.
  if (!current_utterance_ || current_utterance_->id() != utterance_id) return;
  current_utterance_->OnTtsEvent(event_type, char_index, error_message);
  if (current_utterance_ && current_utterance_->finished()) {
    FinishCurrentUtterance();
    SpeakNextUtterance();
  }
}

void TtsController::FinishCurrentUtterance() {
  if (!current_utterance_) return;
  if (!current_utterance_->finished())
    current_utterance_->OnTtsEvent(TTS_EVENT_INTERRUPTED, -1, "");
  current_utterance_.reset();
}

void TtsController::SpeakNextUtterance() {
  if (paused_) return;
  while (!utterance_queue_.empty() && !current_utterance_) {
    std::unique_ptr<TtsUtterance> next = std::move(utterance_queue_.front());
    utterance_queue_.pop_front();
    SpeakNow(std::move(next));
  }
}

void TtsController::ClearUtteranceQueue(bool send_events) {
  while (!utterance_queue_.empty()) {
    std::unique_ptr<TtsUtterance> utterance =
        std::move(utterance_queue_.front());
    utterance_queue_.pop_front();
    if (send_events) {
      utterance->OnTtsEvent(TTS_EVENT_CANCELLED, -1, "");
    } else {
      utterance->Finish();
    }
  }
}

void TtsController::GetVoices(engine::BrowserContext* browser_context,
                              std::vector<TtsVoiceData>* voices) {
  TtsPlatform* const platform = GetPlatform();
  platform->LoadBuiltInVoices(browser_context);
  if (platform->IsAvailable()) platform->GetVoices(voices);
}

void TtsController::VoicesChanged() {
  // A delegate may remove itself.
  for (TtsVoicesChangedDelegate* delegate :
       std::set(voices_changed_delegates_)) {
    if (voices_changed_delegates_.contains(delegate))
      delegate->OnVoicesChanged();
  }
}

void TtsController::AddVoicesChangedDelegate(
    TtsVoicesChangedDelegate* delegate) {
  voices_changed_delegates_.insert(delegate);
}

void TtsController::RemoveVoicesChangedDelegate(
    TtsVoicesChangedDelegate* delegate) {
  voices_changed_delegates_.erase(delegate);
}

}  // namespace speech
