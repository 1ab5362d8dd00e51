// What a page asks of the capture devices, and the answer it gets.

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class MediaStreamType {
  kNone = 0,
  kDeviceAudioCapture = 1,
  kDeviceVideoCapture = 2,
  kTabAudioCapture = 3,
  kTabVideoCapture = 4,
  kDesktopVideoCapture = 5,
  kDesktopAudioCapture = 6,
};

enum class MediaStreamRequestType {
  kDeviceAccess = 0,
  kGenerateStream = 1,
  kEnumerateDevices = 2,
  // A plug-in's access to one device.
  kOpenDevice = 3,
};

enum class MediaStreamResult {
  kOk = 0,
  kInvalidState = 3,
  kNoHardware = 4,
};

struct MediaStreamDevice {
  MediaStreamType type = MediaStreamType::kNone;
  std::string id;
  std::string name;

  bool operator==(const MediaStreamDevice&) const = default;
};

using MediaStreamDevices = std::vector<MediaStreamDevice>;

struct MediaStreamRequest {
  // The renderer's process and the page's own.
  int render_process_id = 0;
  uint64_t page_id = 0;
  std::string security_origin;
  bool user_gesture = false;
  MediaStreamRequestType request_type = MediaStreamRequestType::kGenerateStream;
  std::string requested_audio_device_id;
  std::string requested_video_device_id;
  MediaStreamType audio_type = MediaStreamType::kNone;
  MediaStreamType video_type = MediaStreamType::kNone;
};

// To be run exactly once.
using MediaResponseCallback =
    std::function<void(const MediaStreamDevices& devices, MediaStreamResult)>;

}  // namespace engine
