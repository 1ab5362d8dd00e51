// The page object's end of the messages to and from its renderer.

#include <algorithm>

#include "native_fenk/v8_value_converter.h"
#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "ulvo/browser/api/event.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"

namespace ulvo::api {
namespace {

// A message is emitted under the name of its channel, so a page must not use
// the name of an event that means something: it could forge that event.
constexpr std::string_view kReservedChannels[] = {
    "-new-window",
    "-pepper-context-menu",
    "-page-title-updated",
    "activate",
    "close",
    "console-message",
    "crashed",
    "destroyed",
    "devtools-closed",
    "devtools-focused",
    "devtools-opened",
    "did-attach",
    "did-fail-load",
    "did-fail-provisional-load",
    "did-finish-load",
    "did-frame-finish-load",
    "did-get-redirect-request",
    "did-get-response-details",
    "did-navigate-to-different-page",
    "did-start-loading",
    "did-stop-loading",
    "dom-ready",
    "enter-html-full-screen",
    "error",
    "leave-html-full-screen",
    "load-commit",
    "move",
    "navigation-entry-commited",
    "new-window",
    "newListener",
    "page-favicon-updated",
    "pepper-context-menu",
    "plugin-crashed",
    "removeListener",
    "render-view-deleted",
    "responsive",
    "size-changed",
    "unresponsive",
    "will-navigate"};

// The name to emit a message under; nothing if it must be dropped.
std::optional<std::string> ToEventName(const std::u16string& channel) {
  std::string name = base::Utf16ToUtf8(channel);
  if (std::ranges::count(kReservedChannels, name) == 0) return name;
  LOG(ERROR) << "Dropped a page's message on the reserved channel " << name;
  return std::nullopt;
}

}  // namespace

bool WebContents::SendIPCMessage(const std::u16string& channel,
                                 const base::ListValue& arguments) {
  return page() &&
         page()->Send(UlvoViewMsg_Message::Create(channel, arguments));
}

void WebContents::ExecuteJavaScript(const std::u16string& code,
                                    bool has_user_gesture) {
  if (page())
    page()->Send(UlvoViewMsg_ExecuteJavaScript::Create(code, has_user_gesture));
}

void WebContents::OnMessageReceived(const ipc::Message& message) {
  UlvoViewHostMsg_Message::Dispatch(
      message, std::bind_front(&WebContents::OnRendererMessage, this));
  UlvoViewHostMsg_Message_Sync::Dispatch(
      message, std::bind_front(&WebContents::OnRendererMessageSync, this));
}

void WebContents::OnRendererMessage(const std::u16string& channel,
                                    const base::ListValue& arguments) {
  if (const auto name = ToEventName(channel)) Emit(*name, arguments);
}

void WebContents::OnRendererMessageSync(
    const std::u16string& channel, const base::ListValue& arguments,
    UlvoViewHostMsg_Message_Sync::Reply reply) {
  auto event = std::make_unique<Event>(std::move(reply));
  const auto name = ToEventName(channel);
  if (!name) return;
  fenk::Locker locker(isolate());
  if (const auto handle = fenk::CreateHandle(isolate(), std::move(event))) {
    EmitWithEvent(*name, handle.ToV8(), arguments);
  }
}

}  // namespace ulvo::api
