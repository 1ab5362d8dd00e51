#include "platform/engine/internal/frame_scripts.h"

#include "platform/base/internal/async.h"
#include "platform/engine/internal/frame_reports.js.h"
#include "platform/engine/internal/window_calls.js.h"

namespace engine {
namespace {

constexpr char kWorld[] = "vantorinFrameReports";
constexpr auto kFrames = WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
constexpr auto kTime = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;

void AddScript(WebKitUserContentManager* manager, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace

FrameScripts::FrameScripts(WebKitWebView* view) : view_(view) {
  auto* const manager = webkit_web_view_get_user_content_manager(view);
  AddScript(manager,
            webkit_user_script_new_for_world(embedded::kFrameReportsJs, kFrames,
                                             kTime, kWorld, nullptr, nullptr));
  AddScript(manager, webkit_user_script_new_for_world(
                         "onParsed()", kFrames,
                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, kWorld,
                         nullptr, nullptr));
  AddToPageWorld(embedded::kWindowCallsJs);
  webkit_user_content_manager_register_script_message_handler_in_world(
      manager, "report", kWorld);
  signals_.Connect(manager, "script-message-received::report",
                   [this](WebKitJavascriptResult* message) {
                     Dispatch(webkit_javascript_result_get_js_value(message));
                   });
}

void FrameScripts::AddToPageWorld(const char* script) {
  AddScript(webkit_web_view_get_user_content_manager(view_),
            webkit_user_script_new(script, kFrames, kTime, nullptr, nullptr));
}

void FrameScripts::OnReport(const char* type, Handler handler) {
  handlers_.emplace(type, std::move(handler));
}

void FrameScripts::Ask(const char* function, std::function<void(bool)> answer) {
  const std::string body = std::string("return ") + function + "()";
  base::CallAsync(webkit_web_view_call_async_javascript_function, view_,
                  body.c_str(), -1, nullptr, kWorld, nullptr, nullptr)(
      [view = view_, answer = std::move(answer)](GAsyncResult* result) {
        const base::GObjectPtr<JSCValue> value(
            webkit_web_view_call_async_javascript_function_finish(view, result,
                                                                  nullptr));
        answer(value && jsc_value_to_boolean(value.get()));
      });
}

void FrameScripts::Dispatch(JSCValue* message) {
  const base::GCharPtr json(jsc_value_to_json(message, 0));
  if (!json) return;
  const auto report = base::Value::parse(json.get(), nullptr, false);
  const auto entry =
      handlers_.find(base::Find<std::string>(report, "type").value_or(""));
  // A copy, since the handler may destroy the page.
  if (entry != handlers_.end()) Handler{entry->second}(report);
}

}  // namespace engine
