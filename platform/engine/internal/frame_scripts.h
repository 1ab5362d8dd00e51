// The engine layer's own scripts in every frame of a page, frame_reports.js and
// window_calls.js. Their reports travel with WebKit's own messages, and so keep
// their order among its signals.

#pragma once

#include <webkit2/webkit2.h>

#include <map>

#include "platform/base/internal/signals.h"
#include "platform/base/value.h"

namespace engine {

class FrameScripts {
 public:
  using Handler = std::function<void(const base::Value& report)>;

  explicit FrameScripts(WebKitWebView* view);

  // Runs `script` at the start of every document, before the page's own.
  void AddToPageWorld(const char* script);

  // Each type of report has one handler.
  void OnReport(const char* type, Handler handler);

  // Calls a function of frame_reports.js in the main frame. The answer is false
  // if that fails.
  void Ask(const char* function, std::function<void(bool)> answer);

 private:
  void Dispatch(JSCValue* message);

  WebKitWebView* const view_;
  std::map<std::string, Handler> handlers_;
  base::Signals signals_;
};

}  // namespace engine
