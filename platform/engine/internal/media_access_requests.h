// Answers one renderer's requests for capture devices: it has the page's
// delegate decide which devices each request gets, and hands screens and
// windows to capture to it a picture at a time. It lives as long as the channel
// to that renderer. UI thread.

#pragma once

#include <map>
#include <memory>

#include "platform/base/weak_ptr.h"
#include "platform/engine/page.h"
#include "platform/ipc/channel.h"

namespace engine {

class MediaAccessRequests {
 public:
  MediaAccessRequests(ipc::Channel& channel, Page& page, int process_id,
                      uint64_t page_id);
  MediaAccessRequests(const MediaAccessRequests&) = delete;
  ~MediaAccessRequests();

  // Answers whether the message is one of capture.
  bool OnMessage(const ipc::Message& message);

 private:
  class Capture;

  void Request(int number, const std::string& origin, bool user_gesture,
               int audio_type, int video_type, const std::string& audio_id,
               const std::string& video_id);
  void Decide(int number, const MediaStreamRequest& request);
  void CaptureFrame(int number, const std::string& source, int max_width,
                    int max_height);

  ipc::Channel& channel_;
  Page& page_;
  const int process_id_;
  const uint64_t page_id_;
  // The screens and windows that the renderer's pages capture, by its number.
  std::map<int, std::shared_ptr<Capture>> captures_;
  base::WeakPtrFactory<MediaAccessRequests> weak_factory_{this};
};

}  // namespace engine
