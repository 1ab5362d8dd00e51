/*
 * Collects trace events from the main process and the renderers into up to two buffers, one for a
 * recording and one for monitoring. Operations change the shared state first and then call
 * Synchronize, which announces the enabled categories, gathers outstanding events through
 * AddEvents and runs the rest of the operation. Finished buffers are written on the file thread,
 * and the reply carries the path.
 */
#include "platform/engine/tracing_controller.h"

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/renderer_tracer.h"

namespace engine {
namespace {

// The buffer is taken by value, so the file thread works on one of its own while tracing goes on.
void Write(TraceBuffer buffer, const std::filesystem::path& file,
           TracingController::FileCallback callback) {
  base::FileThread()->PostTaskAndReply(
      [buffer = std::move(buffer), file] {
        if (buffer.WriteTo(file)) return file;
        PLOG(ERROR) << "Failed to write the trace to " << file;
        return std::filesystem::path();
      },
      std::move(callback));
}

}  // namespace

TracingController& TracingController::Get() {
  // Never destroyed, so the callbacks that hold a plain pointer to it stay valid until the process
  // ends.
  static auto* const controller = new TracingController;
  return *controller;
}

bool TracingController::GetCategories(
    std::function<void(std::vector<std::string>)> callback) {
  base::UiThread()->PostTask([callback = std::move(callback)] {
    callback({std::begin(base::kTraceCategoryNames),
              std::end(base::kTraceCategoryNames)});
  });
  return true;
}

bool TracingController::StartRecording(const TraceConfig& config,
                                       base::Closure callback) {
  if (recording_) return false;
  base::TraceLog::Flush();  // What is waiting there came before the start.
  recording_ = std::make_shared<TraceBuffer>(config);
  Synchronize(std::move(callback));
  return true;
}

bool TracingController::StopRecording(const std::filesystem::path& file,
                                      FileCallback callback) {
  // The flag is raised only if there is a recording, and a second stop finds it raised and is
  // refused. The recording stays in place until the last events are in, so a new one cannot start
  // meanwhile.
  if (!recording_ || std::exchange(is_stopping_, true)) return false;
  Synchronize([=, this, callback = std::move(callback)] {
    is_stopping_ = false;
    Write(std::move(*std::exchange(recording_, nullptr)), file, callback);
  });
  return true;
}

bool TracingController::StartMonitoring(const TraceConfig& config,
                                        base::Closure callback) {
  if (monitoring_) return false;
  base::TraceLog::Flush();
  // The last "record-" word decides in TraceBuffer, so appending this one overrides whatever the
  // caller chose.
  monitoring_ = std::make_shared<TraceBuffer>(TraceConfig{
      config.category_filter, config.options + ",record-continuously"});
  Synchronize(std::move(callback));
  return true;
}

bool TracingController::StopMonitoring(base::Closure callback) {
  if (!monitoring_) return false;
  monitoring_.reset();
  Synchronize(std::move(callback));
  return true;
}

bool TracingController::CaptureMonitoringSnapshot(
    const std::filesystem::path& file, FileCallback callback) {
  if (!monitoring_) return false;
  // Holds the buffer itself, so the snapshot still has its events if monitoring is stopped before
  // the callback runs. It is then copied, not moved, because monitoring may continue.
  Synchronize([=, buffer = monitoring_, callback = std::move(callback)] {
    Write(*buffer, file, callback);
  });
  return true;
}

bool TracingController::GetTraceBufferUsage(
    std::function<void(double, size_t)> callback) {
  Synchronize([=, this, callback = std::move(callback)] {
    // Chosen only after the synchronization, so the numbers include the events just collected.
    // 25,000 events in a buffer of 100,000 give a share of 0.25.
    const auto& buffer = recording_ ? recording_ : monitoring_;
    if (!buffer) return callback(0, 0);
    callback(static_cast<double>(buffer->size()) / buffer->capacity(),
             buffer->size());
  });
  return true;
}

bool TracingController::SetWatchEvent(const std::string& category,
                                      const std::string& name,
                                      base::Closure callback) {
  base::TraceLog::Flush();
  watch_ = std::make_shared<Watch>(category, name, std::move(callback));
  return true;
}

bool TracingController::CancelWatchEvent() {
  return std::exchange(watch_, nullptr) != nullptr;
}

base::TraceCategories TracingController::GetEnabledCategories() const {
  // A recording that is stopping asks for no new events, yet AddEvents still fills it with those
  // already on their way.
  return (recording_ && !is_stopping_ ? recording_->categories() : 0) |
         (monitoring_ ? monitoring_->categories() : 0);
}

void TracingController::AddEvents(const std::vector<base::TraceEvent>& events) {
  for (const base::TraceEvent& event : events) {
    // It may come from a renderer.
    if (event.category >= std::size(base::kTraceCategoryNames)) continue;
    if (recording_) recording_->Add(event);
    if (monitoring_) monitoring_->Add(event);
    if (watch_ && watch_->name == event.name &&
        watch_->category == base::kTraceCategoryNames[event.category]) {
      // The weak pointer lets a watch that is cancelled or replaced before the task runs go
      // without calling back. Every matching event posts a task of its own.
      base::UiThread()->PostTask([pending = std::weak_ptr(watch_)] {
        if (const auto watch = pending.lock()) watch->callback();
      });
    }
  }
}

void TracingController::Synchronize(base::Closure done) {
  base::TraceLog::Enable(GetEnabledCategories(),
                         std::bind_front(&TracingController::AddEvents, this));
  // Runs when the renderers have answered or when the time limit is over, whichever comes first,
  // so a renderer that hangs cannot hold up the operation. Both copies share one closure; the
  // first to run empties it, and the second then only flushes.
  const auto finish = [pending =
                           std::make_shared<base::Closure>(std::move(done))] {
    base::TraceLog::Flush();
    if (const base::Closure done = std::exchange(*pending, nullptr)) done();
  };
  RendererTracer::SynchronizeAll(finish);
  base::UiThread()->PostDelayedTask(
      finish, BrowserClient::Get().GetLimits().renderer_trace_time);
}

}  // namespace engine
