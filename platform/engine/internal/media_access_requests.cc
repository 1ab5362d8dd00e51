/*
 * Serves two kinds of request, both known by a number that the renderer supplies. A request for
 * devices has its types checked, waits for the device list to be updated, and goes to the
 * delegate, whose answer is sent back as a list of grants. A request for a desktop frame finds or
 * makes the Capture of its number, takes a picture on the worker pool and sends it from the UI
 * thread. Both hold a weak pointer while they wait, as this object may be gone by then. A Capture
 * stays in the map until the renderer stops it or a picture comes back empty.
 */
#include "platform/engine/internal/media_access_requests.h"

#include "platform/base/browser_threads.h"
#include "platform/desktop/capturer.h"
#include "platform/engine/desktop_media_id.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/media_capture_devices.h"

namespace engine {
namespace {

// Each holds a connection to the display. Belongs to the mechanism: it bounds
// what a renderer can make the main process hold.
constexpr size_t kMaxCaptures = 16;

// The types arrive as plain numbers, so each is looked up among the values allowed for its kind
// before Request uses it. A video type given for audio is refused, while kNone passes for either.
bool IsKnownType(int type, bool audio) {
  using enum MediaStreamType;
  static constexpr MediaStreamType kAudio[] = {
      kNone, kDeviceAudioCapture, kTabAudioCapture, kDesktopAudioCapture};
  static constexpr MediaStreamType kVideo[] = {
      kNone, kDeviceVideoCapture, kTabVideoCapture, kDesktopVideoCapture};
  return std::ranges::find(audio ? kAudio : kVideo, MediaStreamType(type)) !=
         std::end(audio ? kAudio : kVideo);
}

// The largest size of the frame's shape that fits, never larger than the frame.
base::Size FitInto(base::Size frame, int max_width, int max_height) {
  // Widened to 64 bits, so the products below are not computed in int.
  const int64_t width = frame.width;
  const int64_t height = frame.height;
  if (width <= max_width && height <= max_height) return frame;
  // Compares max_width / width with max_height / height without dividing. For 1920x1080 into
  // 1280x1024, 1382400 < 1966080, so the width is the tighter limit and the result is 1280x720.
  // The lower bound of 1 keeps a thin frame from losing a side: 4000x2 into 1000x1000 would give a
  // height of 0.
  if (max_width * height < max_height * width) {
    return {max_width, int(std::max<int64_t>(1, max_width * height / width))};
  }
  // Here the height is the tighter limit: 1080x1920 into 1280x1024 gives 576x1024.
  return {int(std::max<int64_t>(1, max_height * width / height)), max_height};
}

}  // namespace

// One screen or window, captured on the worker pool one picture at a time.
class MediaAccessRequests::Capture {
 public:
  explicit Capture(DesktopMediaId source) : source_(source) {}

  // Blocks. Empty once the source is gone.
  base::Bitmap Take(int max_width, int max_height) {
    // Made on the first call, and so on the worker pool rather than the UI thread. There is no
    // lock around capturer_: `busy` sees to it that one Take runs at a time.
    if (!capturer_) {
      capturer_ = source_.type == DesktopMediaId::Type::kScreen
                      ? desktop::Capturer::ForScreens()
                      : desktop::Capturer::ForWindows();
      capturer_->ListSources();
    }
    base::Bitmap frame = capturer_->Capture(source_.id);
    if (frame.IsEmpty()) return frame;
    const base::Size size = FitInto(frame.size(), max_width, max_height);
    return size == frame.size() ? frame : frame.Resized(size);
  }

  // Whether a picture is being taken, and the request that waits for it.
  bool busy = false;
  std::optional<std::pair<int, int>> pending;

 private:
  const DesktopMediaId source_;
  std::unique_ptr<desktop::Capturer> capturer_;
};

MediaAccessRequests::MediaAccessRequests(ipc::Channel& channel, Page& page,
                                         int process_id, uint64_t page_id)
    : channel_(channel),
      page_(page),
      process_id_(process_id),
      page_id_(page_id) {}

MediaAccessRequests::~MediaAccessRequests() = default;

bool MediaAccessRequests::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_RequestMediaAccess::Dispatch(
             message, std::bind_front(&MediaAccessRequests::Request, this)) ||
         RendererHostMsg_CaptureDesktopFrame::Dispatch(
             message,
             std::bind_front(&MediaAccessRequests::CaptureFrame, this)) ||
         RendererHostMsg_StopDesktopCapture::Dispatch(
             message, [this](int number) { captures_.erase(number); });
}

void MediaAccessRequests::Request(int number, const std::string& origin,
                                  bool user_gesture, int audio_type,
                                  int video_type, const std::string& audio_id,
                                  const std::string& video_id) {
  // This has to come before the casts below. A refused request still gets an answer under its
  // number.
  if (!IsKnownType(audio_type, true) || !IsKnownType(video_type, false)) {
    channel_.Send(RendererMsg_MediaAccessAnswer::Create(
        number, int(MediaStreamResult::kInvalidState), {}));
    return;
  }
  const MediaStreamRequest request = {
      .render_process_id = process_id_,
      .page_id = page_id_,
      .security_origin = origin,
      .user_gesture = user_gesture,
      .request_type = MediaStreamRequestType::kGenerateStream,
      .requested_audio_device_id = audio_id,
      .requested_video_device_id = video_id,
      .audio_type = MediaStreamType(audio_type),
      .video_type = MediaStreamType(video_type),
  };
  // The delegate decides from the devices as they are now.
  MediaCaptureDevices::Get().Update(
      [weak = weak_factory_.GetWeakPtr(), number, request] {
        if (weak) weak->Decide(number, request);
      });
}

void MediaAccessRequests::Decide(int number,
                                 const MediaStreamRequest& request) {
  // The delegate may keep this and call it later, so it holds a weak pointer and the number rather
  // than `this`.
  const auto answer = [weak = weak_factory_.GetWeakPtr(), number](
                          const MediaStreamDevices& devices,
                          MediaStreamResult result) {
    if (!weak) return;
    std::vector<MediaDeviceGrant> grants;
    for (const MediaStreamDevice& device : devices)
      grants.push_back({int(device.type), device.id, device.name});
    weak->channel_.Send(
        RendererMsg_MediaAccessAnswer::Create(number, int(result), grants));
  };
  if (PageDelegate* const delegate = page_.delegate()) {
    delegate->RequestMediaAccessPermission(page_, request, answer);
  } else {
    answer({}, MediaStreamResult::kInvalidState);
  }
}

void MediaAccessRequests::CaptureFrame(int number, const std::string& source,
                                       int max_width, int max_height) {
  const auto id = DesktopMediaId::Parse(source);
  // The limit applies to new numbers only: with 16 captures held, those go on being served and a
  // seventeenth is refused. A refusal is a frame of 0x0 without pixels.
  if (!id || max_width <= 0 || max_height <= 0 ||
      (!captures_.contains(number) && captures_.size() >= kMaxCaptures)) {
    channel_.Send(RendererMsg_DesktopFrame::Create(number, 0, 0, {}));
    return;
  }
  auto& capture = captures_[number];
  // A number keeps the source of its first request until its entry is erased.
  if (!capture) capture = std::make_shared<Capture>(*id);
  if (capture->busy) {
    // Only the latest size is kept. If 640x480 and then 320x240 are asked for during a capture,
    // one more picture follows, within 320x240.
    capture->pending.emplace(max_width, max_height);
    return;
  }
  capture->busy = true;
  base::WorkerPool()->PostTaskAndReply(
      [capture, max_width, max_height] {
        return capture->Take(max_width, max_height);
      },
      [weak = weak_factory_.GetWeakPtr(), number, capture,
       source](const base::Bitmap& frame) {
        // Cleared before CaptureFrame is called again below, which would otherwise just put the
        // request back into `pending`. The tasks share ownership of the Capture, so a stop during
        // Take does not destroy it there.
        capture->busy = false;
        // Stopped meanwhile.
        if (!weak || !weak->captures_.contains(number)) return;
        const auto pixels = frame.pixels();
        weak->channel_.Send(RendererMsg_DesktopFrame::Create(
            number, frame.size().width, frame.size().height,
            std::string(reinterpret_cast<const char*>(pixels.data()),
                        pixels.size())));
        if (frame.IsEmpty()) {
          // A waiting request is dropped along with the entry; a later one with this number starts
          // a new Capture.
          weak->captures_.erase(number);
        } else if (const auto next = std::exchange(capture->pending, {})) {
          weak->CaptureFrame(number, source, next->first, next->second);
        }
      });
}

}  // namespace engine
