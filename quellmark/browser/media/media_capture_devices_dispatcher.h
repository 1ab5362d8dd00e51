// The capture devices that the shell offers pages: the computer's microphones
// and cameras, as the engine last listed them. One for the process, made on
// first use. UI thread.

#pragma once

#include <optional>
#include <string>

#include "platform/engine/media_stream.h"

namespace quellmark {

class MediaCaptureDevicesDispatcher {
 public:
  static MediaCaptureDevicesDispatcher& GetInstance();

  const engine::MediaStreamDevices& GetAudioCaptureDevices() const;
  const engine::MediaStreamDevices& GetVideoCaptureDevices() const;

  // The device of exactly that id.
  std::optional<engine::MediaStreamDevice> GetRequestedAudioDevice(
      const std::string& id) const;
  std::optional<engine::MediaStreamDevice> GetRequestedVideoDevice(
      const std::string& id) const;

  std::optional<engine::MediaStreamDevice> GetFirstAvailableAudioDevice() const;
  std::optional<engine::MediaStreamDevice> GetFirstAvailableVideoDevice() const;

  // Appends the first device of each kind that is wanted, where there is one.
  void GetDefaultDevices(bool audio, bool video,
                         engine::MediaStreamDevices* devices) const;
};

}  // namespace quellmark
