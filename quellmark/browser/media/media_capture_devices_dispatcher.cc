#include "quellmark/browser/media/media_capture_devices_dispatcher.h"

#include <algorithm>

#include "platform/engine/media_capture_devices.h"

namespace quellmark {
namespace {

std::optional<engine::MediaStreamDevice> FindById(
    const engine::MediaStreamDevices& devices, const std::string& id) {
  const auto found =
      std::ranges::find(devices, id, &engine::MediaStreamDevice::id);
  if (found == devices.end()) return std::nullopt;
  return *found;
}

std::optional<engine::MediaStreamDevice> First(
    const engine::MediaStreamDevices& devices) {
  if (devices.empty()) return std::nullopt;
  return devices.front();
}

}  // namespace

MediaCaptureDevicesDispatcher& MediaCaptureDevicesDispatcher::GetInstance() {
  static MediaCaptureDevicesDispatcher dispatcher;
  return dispatcher;
}

const engine::MediaStreamDevices&
MediaCaptureDevicesDispatcher::GetAudioCaptureDevices() const {
  return engine::MediaCaptureDevices::Get().audio();
}

const engine::MediaStreamDevices&
MediaCaptureDevicesDispatcher::GetVideoCaptureDevices() const {
  return engine::MediaCaptureDevices::Get().video();
}

std::optional<engine::MediaStreamDevice>
MediaCaptureDevicesDispatcher::GetRequestedAudioDevice(
    const std::string& id) const {
  return FindById(GetAudioCaptureDevices(), id);
}

std::optional<engine::MediaStreamDevice>
MediaCaptureDevicesDispatcher::GetRequestedVideoDevice(
    const std::string& id) const {
  return FindById(GetVideoCaptureDevices(), id);
}

std::optional<engine::MediaStreamDevice>
MediaCaptureDevicesDispatcher::GetFirstAvailableAudioDevice() const {
  return First(GetAudioCaptureDevices());
}

std::optional<engine::MediaStreamDevice>
MediaCaptureDevicesDispatcher::GetFirstAvailableVideoDevice() const {
  return First(GetVideoCaptureDevices());
}

void MediaCaptureDevicesDispatcher::GetDefaultDevices(
    bool audio, bool video, engine::MediaStreamDevices* devices) const {
  if (audio) {
    if (const auto device = GetFirstAvailableAudioDevice())
      devices->push_back(*device);
  }
  if (video) {
    if (const auto device = GetFirstAvailableVideoDevice())
      devices->push_back(*device);
  }
}

}  // namespace quellmark
