#include "ulvo/renderer/ulvo_render_view_observer.h"

#include "ulvo/common/api/api_messages.h"
#include "ulvo/renderer/page_environment.h"

namespace ulvo {
namespace {

void OnBrowserMessage(const std::u16string& channel,
                      const base::ListValue& arguments) {
  if (PageEnvironment* page = PageEnvironment::Current())
    page->EmitMessage(channel, arguments);
}

}  // namespace

UlvoRenderViewObserver::UlvoRenderViewObserver(engine::RenderView& view)
    : view_(view) {
  view_.observers().AddObserver(this);
}

UlvoRenderViewObserver::~UlvoRenderViewObserver() {
  view_.observers().RemoveObserver(this);
}

void UlvoRenderViewObserver::OnMessageReceived(const ipc::Message& message) {
  if (!has_document_) return;
  UlvoViewMsg_Message::Dispatch(message, OnBrowserMessage);
  UlvoViewMsg_ExecuteJavaScript::Dispatch(
      message, std::bind_front(
                   &UlvoRenderViewObserver::OnJavaScriptExecuteRequest, this));
}

void UlvoRenderViewObserver::OnJavaScriptExecuteRequest(
    const std::u16string& code, bool has_user_gesture) {
  const auto execute = [&view = view_, code] { view.ExecuteScript(code); };
  if (has_user_gesture) {
    view_.RunWithUserGesture(execute);
  } else {
    execute();
  }
}

}  // namespace ulvo
