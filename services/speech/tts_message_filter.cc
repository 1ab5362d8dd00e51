#include "services/speech/tts_message_filter.h"

namespace speech {

TtsMessageFilter::TtsMessageFilter(engine::RenderProcessHost& host)
    : host_(host) {
  TtsController::GetInstance().AddVoicesChangedDelegate(this);
}

TtsMessageFilter::~TtsMessageFilter() {
  TtsController::GetInstance().RemoveVoicesChangedDelegate(this);
}

bool TtsMessageFilter::OnMessageReceived(const ipc::Message& message) {
  return TtsHostMsg_InitializeVoiceList::Dispatch(
             message, [this] { OnInitializeVoiceList(); }) ||
         TtsHostMsg_Speak::Dispatch(
             message, std::bind_front(&TtsMessageFilter::OnSpeak, this)) ||
         TtsHostMsg_Pause::Dispatch(message, [this] { OnPause(); }) ||
         TtsHostMsg_Resume::Dispatch(message, [this] { OnResume(); }) ||
         TtsHostMsg_Cancel::Dispatch(message, [this] { OnCancel(); });
}

void TtsMessageFilter::OnInitializeVoiceList() {
  std::vector<TtsVoiceData> voices;
  TtsController::GetInstance().GetVoices(&host_.GetBrowserContext(), &voices);
  std::vector<TtsVoice> records;
  records.reserve(voices.size());
  for (const TtsVoiceData& voice : voices) {
    records.push_back({.voice_uri = voice.name,
                       .name = voice.name,
                       .lang = voice.lang,
                       .local_service = !voice.remote,
                       .is_default = records.empty()});
  }
  host_.Send(TtsMsg_SetVoiceList::Create(records));
}

void TtsMessageFilter::OnSpeak(const TtsUtteranceRequest& request) {
  auto utterance = std::make_unique<TtsUtterance>(&host_.GetBrowserContext());
  utterance->set_src_id(request.id);
  utterance->set_text(request.text);
  utterance->set_lang(request.lang);
  utterance->set_voice_name(request.voice);
  utterance->set_can_enqueue(true);
  utterance->set_continuous_parameters(
      {.rate = request.rate, .pitch = request.pitch, .volume = request.volume});
  utterance->set_event_delegate(weak_factory_.GetWeakPtr());
  TtsController::GetInstance().SpeakOrEnqueue(std::move(utterance));
}

void TtsMessageFilter::OnPause() { TtsController::GetInstance().Pause(); }

void TtsMessageFilter::OnResume() { TtsController::GetInstance().Resume(); }

void TtsMessageFilter::OnCancel() { TtsController::GetInstance().Stop(); }

void TtsMessageFilter::OnTtsEvent(TtsUtterance* utterance,
                                  TtsEventType event_type, int char_index,
                                  const std::string& error_message) {
  const int id = utterance->src_id();
  switch (event_type) {
    case TTS_EVENT_START:
      host_.Send(TtsMsg_DidStartSpeaking::Create(id));
      break;
    case TTS_EVENT_END:
      host_.Send(TtsMsg_DidFinishSpeaking::Create(id));
      break;
    case TTS_EVENT_WORD:
      host_.Send(TtsMsg_WordBoundary::Create(id, char_index));
      break;
    case TTS_EVENT_SENTENCE:
      host_.Send(TtsMsg_SentenceBoundary::Create(id, char_index));
      break;
    case TTS_EVENT_MARKER:
      host_.Send(TtsMsg_MarkerEvent::Create(id, char_index));
      break;
    case TTS_EVENT_INTERRUPTED:
      host_.Send(TtsMsg_WasInterrupted::Create(id));
      break;
    case TTS_EVENT_CANCELLED:
      host_.Send(TtsMsg_WasCancelled::Create(id));
      break;
    case TTS_EVENT_ERROR:
      host_.Send(TtsMsg_SpeakingErrorOccurred::Create(id, error_message));
      break;
    case TTS_EVENT_PAUSE:
      host_.Send(TtsMsg_DidPauseSpeaking::Create(id));
      break;
    case TTS_EVENT_RESUME:
      host_.Send(TtsMsg_DidResumeSpeaking::Create(id));
      break;
  }
}

void TtsMessageFilter::OnVoicesChanged() { OnInitializeVoiceList(); }

}  // namespace speech
