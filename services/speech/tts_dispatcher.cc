#include "services/speech/tts_dispatcher.h"

#include "platform/base/strings.h"

namespace speech {
namespace {

using Client = engine::SpeechSynthesizerClient;

// For all pages of the process, from 1.
int g_next_utterance_id = 1;

}  // namespace

TtsDispatcher::TtsDispatcher(engine::RenderView& view,
                             engine::SpeechSynthesizerClient& client)
    : view_(view), client_(client) {
  view_.observers().AddObserver(this);
}

TtsDispatcher::~TtsDispatcher() { view_.observers().RemoveObserver(this); }

void TtsDispatcher::UpdateVoiceList() {
  view_.channel().Send(TtsHostMsg_InitializeVoiceList::Create());
}

void TtsDispatcher::Speak(const engine::SpeechUtterance& utterance) {
  const int id = g_next_utterance_id++;
  utterances_[id] = utterance.handle;
  view_.channel().Send(TtsHostMsg_Speak::Create(TtsUtteranceRequest{
      .id = id,
      .text = base::Utf16ToUtf8(utterance.text),
      .lang = base::Utf16ToUtf8(utterance.lang),
      .voice = base::Utf16ToUtf8(utterance.voice),
      .volume = float(utterance.volume),
      .rate = float(utterance.rate),
      .pitch = float(utterance.pitch),
  }));
}

void TtsDispatcher::Pause() {
  view_.channel().Send(TtsHostMsg_Pause::Create());
}

void TtsDispatcher::Resume() {
  view_.channel().Send(TtsHostMsg_Resume::Create());
}

void TtsDispatcher::Cancel() {
  view_.channel().Send(TtsHostMsg_Cancel::Create());
}

void TtsDispatcher::Report(int id, bool ends, auto report) {
  const auto found = utterances_.find(id);
  if (found == utterances_.end()) return;
  const int handle = found->second;
  if (ends) utterances_.erase(found);
  report(handle);
}

void TtsDispatcher::OnMessageReceived(const ipc::Message& message) {
  const auto on = [this](bool ends, void (Client::*report)(int)) {
    return [this, ends, report](int id) {
      Report(id, ends, [&](int handle) { (client_.*report)(handle); });
    };
  };
  const auto at = [this](void (Client::*report)(int, int)) {
    return [this, report](int id, int index) {
      Report(id, false, [&](int handle) { (client_.*report)(handle, index); });
    };
  };
  TtsMsg_SetVoiceList::Dispatch(
      message, std::bind_front(&TtsDispatcher::OnSetVoiceList, this)) ||
      TtsMsg_DidStartSpeaking::Dispatch(message,
                                        on(false, &Client::DidStartSpeaking)) ||
      TtsMsg_DidFinishSpeaking::Dispatch(
          message, on(true, &Client::DidFinishSpeaking)) ||
      TtsMsg_DidPauseSpeaking::Dispatch(message,
                                        on(false, &Client::DidPauseSpeaking)) ||
      TtsMsg_DidResumeSpeaking::Dispatch(
          message, on(false, &Client::DidResumeSpeaking)) ||
      TtsMsg_WordBoundary::Dispatch(message,
                                    at(&Client::WordBoundaryEventOccurred)) ||
      TtsMsg_SentenceBoundary::Dispatch(
          message, at(&Client::SentenceBoundaryEventOccurred)) ||
      // Markers never reach the page.
      TtsMsg_MarkerEvent::Dispatch(message, [](int, int) {}) ||
      TtsMsg_WasInterrupted::Dispatch(message,
                                      on(true, &Client::DidFinishSpeaking)) ||
      TtsMsg_WasCancelled::Dispatch(message,
                                    on(true, &Client::DidFinishSpeaking)) ||
      TtsMsg_SpeakingErrorOccurred::Dispatch(
          message, [&](int id, const std::string&) {
            on(true, &Client::SpeakingErrorOccurred)(id);
          });
}

void TtsDispatcher::OnSetVoiceList(const std::vector<TtsVoice>& voices) {
  std::vector<engine::SpeechVoice> list;
  list.reserve(voices.size());
  for (const TtsVoice& voice : voices) {
    list.push_back(
        {base::Utf8ToUtf16(voice.voice_uri), base::Utf8ToUtf16(voice.name),
         base::Utf8ToUtf16(voice.lang), voice.local_service, voice.is_default});
  }
  client_.SetVoiceList(list);
}

}  // namespace speech
