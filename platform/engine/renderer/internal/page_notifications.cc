/*
 * Gives a document's script two functions, one to show a notification and one to close it, and
 * routes the main process's events back to the function that the document passed in with each
 * notification. A number counted up here ties these together: show stores the function under it,
 * the messages carry it both ways, and Dispatch looks it up. An entry stays until a valid event
 * other than kNotificationShown comes for its number.
 */
#include "platform/engine/renderer/internal/page_notifications.h"

#include "platform/base/strings.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/page_notifications.js.h"

namespace engine {

PageNotifications::PageNotifications(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

PageNotifications::~PageNotifications() {
  view_.observers().RemoveObserver(this);
}

void PageNotifications::Install(const ScriptContext& context) {
  const auto show = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    if (arguments.size() != 6) return {};
    const auto* dispatch = std::get_if<ScriptObject>(&arguments[0]);
    std::string texts[5];
    // All the arguments are checked before a number is taken, so a bad call gets undefined back
    // and leaves no entry behind.
    for (int i = 0; i < 5; ++i) {
      const auto* text = std::get_if<std::u16string>(&arguments[i + 1]);
      if (!dispatch || !text) return {};
      texts[i] = base::Utf16ToUtf8(*text);
    }
    const int number = ++last_number_;
    dispatchers_.emplace(number, *dispatch);
    view_.channel().Send(RendererHostMsg_ShowNotification::Create(
        number, texts[0], texts[1], texts[2], texts[3], texts[4]));
    return double(number);
  };
  const auto close = [this](std::span<ScriptValue> arguments) {
    const auto* number =
        arguments.size() == 1 ? std::get_if<double>(&arguments[0]) : nullptr;
    // A number whose notification has ended is no longer in the map, so a late close sends
    // nothing.
    if (number && dispatchers_.contains(int(*number)))
      view_.channel().Send(
          RendererHostMsg_CloseNotification::Create(int(*number)));
    return ScriptValue();
  };
  if (const auto install = context.Evaluate(embedded::kPageNotificationsJs,
                                            "vantorin:notifications")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(show), context.CreateFunction(close)});
  }
}

void PageNotifications::OnMessageReceived(const ipc::Message& message) {
  RendererMsg_NotificationEvent::Dispatch(
      message, std::bind_front(&PageNotifications::Dispatch, this));
}

void PageNotifications::Dispatch(int number, int event) {
  const auto found = dispatchers_.find(number);
  if (found == dispatchers_.end() || event < kNotificationShown ||
      event > kNotificationFailed)
    return;
  // A copy, because the next line may erase the entry while the call still needs the function.
  const ScriptObject dispatch = found->second;
  // Erased before the script runs, so a close from within its handler finds the notification
  // already ended.
  if (event != kNotificationShown) dispatchers_.erase(found);
  const auto run = [dispatch, number, event] {
    ScriptContext::Of(dispatch).Call(dispatch, {double(number), double(event)});
  };
  // A page may focus its window when it is clicked.
  if (event == kNotificationClicked) return view_.RunWithUserGesture(run);
  run();
}

}  // namespace engine
