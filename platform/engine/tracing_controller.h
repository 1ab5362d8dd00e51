// Records the trace events of the main process and of all renderers. A
// recording and a monitoring may run side by side. There is one instance, on
// the UI thread, where it also calls back, always in a later task.
//
// An operation that answers false has been refused, and never calls back.

#pragma once

#include <functional>
#include <memory>

#include "platform/base/task_runner.h"
#include "platform/engine/trace_buffer.h"

namespace engine {

class TracingController {
 public:
  // Gets the file that was written, or the empty path if that failed.
  using FileCallback = std::function<void(const std::filesystem::path&)>;

  static TracingController& Get();

  bool GetCategories(std::function<void(std::vector<std::string>)> callback);

  bool StartRecording(const TraceConfig& config, base::Closure callback);
  bool StopRecording(const std::filesystem::path& file, FileCallback callback);

  // Monitoring keeps the latest events, whatever the options say.
  bool StartMonitoring(const TraceConfig& config, base::Closure callback);
  bool StopMonitoring(base::Closure callback);
  bool CaptureMonitoringSnapshot(const std::filesystem::path& file,
                                 FileCallback callback);

  // Of the recording, or else the monitoring. The share is between 0 and 1.
  bool GetTraceBufferUsage(
      std::function<void(double share, size_t event_count)> callback);

  // Replaces the watch. It sees only the categories that are being traced.
  bool SetWatchEvent(const std::string& category, const std::string& name,
                     base::Closure callback);
  bool CancelWatchEvent();

  // For the platform layer.
  base::TraceCategories GetEnabledCategories() const;
  void AddEvents(const std::vector<base::TraceEvent>& events);

 private:
  struct Watch {
    std::string category;
    std::string name;
    base::Closure callback;
  };

  // Brings every process up to date and collects its events, then runs `done`.
  void Synchronize(base::Closure done);

  std::shared_ptr<TraceBuffer> recording_;
  std::shared_ptr<TraceBuffer> monitoring_;
  // Between StopRecording and the arrival of the last events.
  bool is_stopping_ = false;
  std::shared_ptr<const Watch> watch_;
};

}  // namespace engine
