#include "ulvo/renderer/ulvo_render_view_observer.h"

#include "ulvo/common/api/api_messages.h"

namespace ulvo {

UlvoRenderViewObserver::UlvoRenderViewObserver(engine::RenderView& view)
    : view_(view) {
  view_.observers().AddObserver(this);
}

UlvoRenderViewObserver::~UlvoRenderViewObserver() {
  view_.observers().RemoveObserver(this);
}

void UlvoRenderViewObserver::OnMessageReceived(const ipc::Message& message) {
  if (!has_document_) return;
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
