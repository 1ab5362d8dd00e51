// The computer's microphones and cameras, as GStreamer's device providers list
// them. Each is known by its name, which is how WebKit tells them apart too.
// The lists are read again, on a worker, whenever a page asks for a device, and
// stay as they were read until the next time. UI thread.

#pragma once

#include <chrono>
#include <functional>

#include "platform/engine/media_stream.h"

namespace engine {

class MediaCaptureDevices {
 public:
  static MediaCaptureDevices& Get();

  const MediaStreamDevices& audio() const { return audio_; }
  const MediaStreamDevices& video() const { return video_; }

  // Reads both lists again, then runs `done`, within the deadline.
  void Update(std::function<void()> done);

 private:
  struct Lists {
    MediaStreamDevices audio;
    MediaStreamDevices video;
  };

  static Lists Read();
  void OnRead(const Lists& lists);

  MediaStreamDevices audio_;
  MediaStreamDevices video_;
  // The callers that wait for the reading under way, if any.
  std::vector<std::function<void()>> waiting_;
  // Counts the readings, so that one that comes after its deadline is dropped.
  int reading_ = 0;
};

}  // namespace engine
