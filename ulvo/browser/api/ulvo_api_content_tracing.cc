// The script module `contentTracing`, a thin layer over the engine's
// controller.

#include <cstdlib>

#include "native_fenk/callback.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/scoped_fd.h"
#include "platform/engine/tracing_controller.h"
#include "ulvo/common/builtin_modules.h"

template <>
struct fenk::Converter<engine::TraceConfig> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     engine::TraceConfig* out) {
    Dictionary config;
    return ConvertFromV8(isolate, value, &config) &&
           config.Get("categoryFilter", &out->category_filter) &&
           config.Get("traceOptions", &out->options);
  }
};

namespace ulvo::api {
namespace {

using engine::TracingController;

// A script function that calls `method` of the controller.
template <typename... Args>
auto OfController(bool (TracingController::*method)(Args...)) {
  return [method](Args... args) {
    return (TracingController::Get().*method)(args...);
  };
}

// The empty path asks for a new temporary file.
std::filesystem::path ChooseResultFile(const std::filesystem::path& path) {
  if (!path.empty()) return path;
  std::string name =
      *base::PathService::Get(base::kTempDir) / "vantorin-trace-XXXXXX";
  if (base::ScopedFd(mkstemp(name.data())).is_valid()) return name;
  LOG(ERROR) << "Creating temporary file failed";
  return {};
}

void StopRecording(const std::filesystem::path& path,
                   const TracingController::FileCallback& callback) {
  TracingController::Get().StopRecording(ChooseResultFile(path), callback);
}

void CaptureMonitoringSnapshot(
    const std::filesystem::path& path,
    const TracingController::FileCallback& callback) {
  TracingController::Get().CaptureMonitoringSnapshot(ChooseResultFile(path),
                                                     callback);
}

void Initialize(fenk::Dictionary exports) {
  using Controller = TracingController;
  exports.SetMethod("getCategories", OfController(&Controller::GetCategories))
      .SetMethod("startRecording", OfController(&Controller::StartRecording))
      .SetMethod("stopRecording", StopRecording)
      .SetMethod("startMonitoring", OfController(&Controller::StartMonitoring))
      .SetMethod("stopMonitoring", OfController(&Controller::StopMonitoring))
      .SetMethod("captureMonitoringSnapshot", CaptureMonitoringSnapshot)
      .SetMethod("getTraceBufferUsage",
                 OfController(&Controller::GetTraceBufferUsage))
      .SetMethod("setWatchEvent", OfController(&Controller::SetWatchEvent))
      .SetMethod("cancelWatchEvent",
                 OfController(&Controller::CancelWatchEvent));
}

const BuiltinModule kModule("ulvo_browser_content_tracing", Initialize);

}  // namespace
}  // namespace ulvo::api
