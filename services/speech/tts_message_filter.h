// The main process's end of one renderer's speech: it turns the renderer's
// requests into calls on the speech controller, and sends back the events of
// that renderer's utterances and the voices. Made for each renderer, it lives
// as long as the channel to it. Utterances that it handed over go on speaking
// after it has gone, and their events reach nobody. UI thread.

#pragma once

#include "platform/base/weak_ptr.h"
#include "platform/engine/render_process_host.h"
#include "services/speech/tts_controller.h"
#include "services/speech/tts_messages.h"

namespace speech {

class TtsMessageFilter : public engine::RenderProcessHost::Filter,
                         public TtsUtteranceEventDelegate,
                         public TtsVoicesChangedDelegate {
 public:
  explicit TtsMessageFilter(engine::RenderProcessHost& host);
  TtsMessageFilter(const TtsMessageFilter&) = delete;
  ~TtsMessageFilter() override;

  // engine::RenderProcessHost::Filter:
  bool OnMessageReceived(const ipc::Message& message) override;

  // TtsUtteranceEventDelegate:
  void OnTtsEvent(TtsUtterance* utterance, TtsEventType event_type,
                  int char_index, const std::string& error_message) override;

  // TtsVoicesChangedDelegate:
  void OnVoicesChanged() override;

 private:
  void OnInitializeVoiceList();
  void OnSpeak(const TtsUtteranceRequest& request);
  void OnPause();
  void OnResume();
  void OnCancel();

  engine::RenderProcessHost& host_;
  base::WeakPtrFactory<TtsMessageFilter> weak_factory_{this};
};

}  // namespace speech
