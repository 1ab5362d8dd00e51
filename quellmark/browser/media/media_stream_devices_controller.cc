#include "quellmark/browser/media/media_stream_devices_controller.h"

#include <utility>

#include "platform/engine/desktop_media_id.h"
#include "quellmark/browser/media/media_capture_devices_dispatcher.h"

namespace quellmark {
namespace {

using engine::MediaStreamDevice;
using engine::MediaStreamDevices;
using engine::MediaStreamRequestType;
using engine::MediaStreamResult;
using engine::MediaStreamType;

// The whole desktop, unless the request names a screen or window. Text that
// names none gives an empty id, which nothing can capture.
std::string DesktopSourceId(const std::string& requested) {
  using engine::DesktopMediaId;
  if (requested.empty()) {
    return DesktopMediaId{DesktopMediaId::Type::kScreen,
                          DesktopMediaId::kFullDesktopScreenId}
        .ToString();
  }
  const auto id = DesktopMediaId::Parse(requested);
  return id ? id->ToString() : "";
}

}  // namespace

MediaStreamDevicesController::MediaStreamDevicesController(
    const engine::MediaStreamRequest& request,
    engine::MediaResponseCallback callback)
    : request_(request),
      callback_(std::move(callback)),
      microphone_requested_(
          request.audio_type == MediaStreamType::kDeviceAudioCapture ||
          request.request_type == MediaStreamRequestType::kOpenDevice),
      webcam_requested_(
          request.video_type == MediaStreamType::kDeviceVideoCapture ||
          request.request_type == MediaStreamRequestType::kOpenDevice) {}

MediaStreamDevicesController::~MediaStreamDevicesController() {
  if (callback_) Answer({}, MediaStreamResult::kInvalidState);
}

bool MediaStreamDevicesController::TakeAction() {
  if (request_.audio_type == MediaStreamType::kTabAudioCapture ||
      request_.video_type == MediaStreamType::kTabVideoCapture ||
      request_.audio_type == MediaStreamType::kDesktopAudioCapture ||
      request_.video_type == MediaStreamType::kDesktopVideoCapture) {
    HandleUserMediaRequest();
    return true;
  }
  const auto& dispatcher = MediaCaptureDevicesDispatcher::GetInstance();
  if (dispatcher.GetAudioCaptureDevices().empty() &&
      dispatcher.GetVideoCaptureDevices().empty()) {
    Deny(MediaStreamResult::kNoHardware);
    return true;
  }
  Accept();
  return true;
}

void MediaStreamDevicesController::Accept() {
  const auto& dispatcher = MediaCaptureDevicesDispatcher::GetInstance();
  MediaStreamDevices devices;
  if (microphone_requested_ || webcam_requested_) {
    switch (request_.request_type) {
      case MediaStreamRequestType::kDeviceAccess:
        dispatcher.GetDefaultDevices(microphone_requested_, webcam_requested_,
                                     &devices);
        break;
      case MediaStreamRequestType::kGenerateStream: {
        bool needs_audio = microphone_requested_;
        bool needs_video = webcam_requested_;
        const auto take = [&](const std::optional<MediaStreamDevice>& device,
                              bool& needed) {
          if (!device) return;
          devices.push_back(*device);
          needed = false;
        };
        if (!request_.requested_audio_device_id.empty()) {
          take(dispatcher.GetRequestedAudioDevice(
                   request_.requested_audio_device_id),
               needs_audio);
        }
        if (!request_.requested_video_device_id.empty()) {
          take(dispatcher.GetRequestedVideoDevice(
                   request_.requested_video_device_id),
               needs_video);
        }
        if (needs_audio || needs_video)
          dispatcher.GetDefaultDevices(needs_audio, needs_video, &devices);
        break;
      }
      case MediaStreamRequestType::kOpenDevice: {
        std::optional<MediaStreamDevice> device;
        if (request_.audio_type == MediaStreamType::kDeviceAudioCapture) {
          device = dispatcher.GetRequestedAudioDevice(
              request_.requested_audio_device_id);
          if (!device) device = dispatcher.GetFirstAvailableAudioDevice();
        } else if (request_.video_type ==
                   MediaStreamType::kDeviceVideoCapture) {
          device = dispatcher.GetRequestedVideoDevice(
              request_.requested_video_device_id);
          if (!device) device = dispatcher.GetFirstAvailableVideoDevice();
        }
        if (device) devices.push_back(*device);
        break;
      }
      case MediaStreamRequestType::kEnumerateDevices:
        break;
    }
  }
  Answer(devices, MediaStreamResult::kOk);
}

void MediaStreamDevicesController::Deny(MediaStreamResult result) {
  Answer({}, result);
}

void MediaStreamDevicesController::HandleUserMediaRequest() {
  MediaStreamDevices devices;
  if (request_.audio_type == MediaStreamType::kTabAudioCapture)
    devices.push_back({MediaStreamType::kTabAudioCapture, "", ""});
  if (request_.video_type == MediaStreamType::kTabVideoCapture)
    devices.push_back({MediaStreamType::kTabVideoCapture, "", ""});
  if (request_.audio_type == MediaStreamType::kDesktopAudioCapture) {
    devices.push_back(
        {MediaStreamType::kDesktopAudioCapture, "loopback", "System Audio"});
  }
  if (request_.video_type == MediaStreamType::kDesktopVideoCapture) {
    devices.push_back({MediaStreamType::kDesktopVideoCapture,
                       DesktopSourceId(request_.requested_video_device_id),
                       "Screen"});
  }
  Answer(devices, devices.empty() ? MediaStreamResult::kInvalidState
                                  : MediaStreamResult::kOk);
}

void MediaStreamDevicesController::Answer(const MediaStreamDevices& devices,
                                          MediaStreamResult result) {
  std::exchange(callback_, nullptr)(devices, result);
}

}  // namespace quellmark
