// Answers one request of a page for capture devices, without asking the user:
// the devices that it names or the first of each kind, and for a tab or the
// desktop the source that it names. It is refused only where the computer has
// no capture device at all. Made for one request, and answers it exactly once,
// at the latest when it is destroyed. UI thread.

#pragma once

#include "platform/engine/media_stream.h"

namespace quellmark {

class MediaStreamDevicesController {
 public:
  MediaStreamDevicesController(const engine::MediaStreamRequest& request,
                               engine::MediaResponseCallback callback);
  MediaStreamDevicesController(const MediaStreamDevicesController&) = delete;
  ~MediaStreamDevicesController();

  // Answers the request before it returns. Always true.
  bool TakeAction();

 private:
  void Accept();
  void Deny(engine::MediaStreamResult result);
  void HandleUserMediaRequest();
  void Answer(const engine::MediaStreamDevices& devices,
              engine::MediaStreamResult result);

  const engine::MediaStreamRequest request_;
  engine::MediaResponseCallback callback_;
  const bool microphone_requested_;
  const bool webcam_requested_;
};

}  // namespace quellmark
