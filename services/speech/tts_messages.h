// What a renderer and the main process say of speech. The messages belong to
// the renderer as a whole, not to one of its pages.

#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/ipc/message.h"

namespace speech {

struct TtsUtteranceRequest {
  int id = 0;
  std::string text;
  std::string lang;
  std::string voice;
  float volume = 1;
  float rate = 1;
  float pitch = 1;

  static constexpr std::tuple kFields{
      &TtsUtteranceRequest::id,     &TtsUtteranceRequest::text,
      &TtsUtteranceRequest::lang,   &TtsUtteranceRequest::voice,
      &TtsUtteranceRequest::volume, &TtsUtteranceRequest::rate,
      &TtsUtteranceRequest::pitch};
};

struct TtsVoice {
  std::string voice_uri;
  std::string name;
  std::string lang;
  bool local_service = true;
  bool is_default = false;

  static constexpr std::tuple kFields{&TtsVoice::voice_uri, &TtsVoice::name,
                                      &TtsVoice::lang, &TtsVoice::local_service,
                                      &TtsVoice::is_default};
};

using TtsHostMsg_InitializeVoiceList = ipc::AsyncMessage<0x410023>;
using TtsHostMsg_Speak = ipc::AsyncMessage<0x410025, TtsUtteranceRequest>;
using TtsHostMsg_Pause = ipc::AsyncMessage<0x410026>;
using TtsHostMsg_Resume = ipc::AsyncMessage<0x410027>;
using TtsHostMsg_Cancel = ipc::AsyncMessage<0x410028>;

using TtsMsg_SetVoiceList = ipc::AsyncMessage<0x41002D, std::vector<TtsVoice>>;
// Each of these carries the renderer's id of the utterance.
using TtsMsg_DidStartSpeaking = ipc::AsyncMessage<0x41002F, int>;
using TtsMsg_DidFinishSpeaking = ipc::AsyncMessage<0x410031, int>;
using TtsMsg_DidPauseSpeaking = ipc::AsyncMessage<0x410033, int>;
using TtsMsg_DidResumeSpeaking = ipc::AsyncMessage<0x410035, int>;
// And the index of the character, in UTF-16 units of the text.
using TtsMsg_WordBoundary = ipc::AsyncMessage<0x410038, int, int>;
using TtsMsg_SentenceBoundary = ipc::AsyncMessage<0x41003B, int, int>;
using TtsMsg_MarkerEvent = ipc::AsyncMessage<0x41003E, int, int>;
using TtsMsg_WasInterrupted = ipc::AsyncMessage<0x410040, int>;
using TtsMsg_WasCancelled = ipc::AsyncMessage<0x410042, int>;
using TtsMsg_SpeakingErrorOccurred =
    ipc::AsyncMessage<0x410045, int, std::string>;

}  // namespace speech
