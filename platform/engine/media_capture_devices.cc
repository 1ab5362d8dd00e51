/*
 * Lists the audio and video sources that GStreamer finds, without holding up the UI thread. Update
 * queues its caller and, unless a reading is under way, posts Read to a worker along with a
 * deadline on the UI thread. Whichever finishes first goes through OnRead, which stores the lists
 * and runs the callers that wait.
 */
#include "platform/engine/media_capture_devices.h"

#include <gst/gst.h>

#include <utility>

#include "platform/base/browser_threads.h"
#include "platform/base/glib_ptr.h"
#include "platform/engine/browser_client.h"

namespace engine {
namespace {

// Used twice in Read: to filter what the monitor looks for, and then to sort each device into its
// list.
constexpr std::pair<const char*, MediaStreamType> kClasses[] = {
    {"Audio/Source", MediaStreamType::kDeviceAudioCapture},
    {"Video/Source", MediaStreamType::kDeviceVideoCapture},
};

// A sound server's monitor of its own output is no microphone, and WebKit does
// not offer it either.
bool IsMonitor(GstDevice* device) {
  // The structure is the caller's to free, and may be null; a device without properties is not
  // taken for a monitor.
  const base::CPtr<GstStructure, gst_structure_free> properties(
      gst_device_get_properties(device));
  const char* const device_class =
      properties ? gst_structure_get_string(properties.get(), "device.class")
                 : nullptr;
  return device_class && std::string_view(device_class) == "monitor";
}

}  // namespace

MediaCaptureDevices& MediaCaptureDevices::Get() {
  // Never deleted, so the tasks that capture `this` cannot outlive it.
  static auto* const devices = new MediaCaptureDevices;
  return *devices;
}

void MediaCaptureDevices::Update(std::function<void()> done) {
  waiting_.push_back(std::move(done));
  // A queue that already had a caller means a reading is under way, and the newcomer shares its
  // result.
  if (waiting_.size() > 1) return;
  const int reading = ++reading_;
  base::WorkerPool()->PostTaskAndReply(&Read,
                                       [this, reading](const Lists& lists) {
                                         // With reading_ at 1, the first of reply and deadline to
                                         // arrive calls OnRead, which makes it 2; the other still
                                         // holds 1 and does nothing. The next reading is then
                                         // number 3.
                                         if (reading == reading_) OnRead(lists);
                                       });
  base::UiThread()->PostDelayedTask(
      [this, reading] {
        // Past the deadline both lists become empty, replacing what an earlier reading found.
        if (reading == reading_) OnRead({});
      },
      BrowserClient::Get().GetLimits().capture_device_listing_time);
}

MediaCaptureDevices::Lists MediaCaptureDevices::Read() {
  Lists lists;
  if (!gst_init_check(nullptr, nullptr, nullptr)) return lists;
  base::GObjectPtr<GstDeviceMonitor> monitor(gst_device_monitor_new());
  for (const auto& [device_class, type] : kClasses)
    gst_device_monitor_add_filter(monitor.get(), device_class, nullptr);
  // The monitor is never started, so this call probes the providers itself and may block, which is
  // why it belongs on the worker. The list and a reference to each device are the caller's to
  // release.
  GList* const devices = gst_device_monitor_get_devices(monitor.get());
  for (GList* item = devices; item; item = item->next) {
    GstDevice* const device = GST_DEVICE(item->data);
    if (IsMonitor(device)) continue;
    const base::GCharPtr name(gst_device_get_display_name(device));
    for (const auto& [device_class, type] : kClasses) {
      // A device that has both classes goes into both lists.
      if (!gst_device_has_classes(device, device_class)) continue;
      auto& list = type == MediaStreamType::kDeviceAudioCapture ? lists.audio
                                                                : lists.video;
      list.push_back({type, name.get(), name.get()});
    }
  }
  g_list_free_full(devices, gst_object_unref);
  return lists;
}

void MediaCaptureDevices::OnRead(const Lists& lists) {
  ++reading_;
  audio_ = lists.audio;
  video_ = lists.video;
  // The queue is emptied before any callback runs, so one that calls Update again starts a new
  // reading and does not disturb this loop.
  for (auto& done : std::exchange(waiting_, {})) done();
}

}  // namespace engine
