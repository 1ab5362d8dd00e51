#include "ulvo/renderer/ulvo_render_view_observer.h"

#include "platform/base/command_line.h"
#include "ulvo/common/api/api_messages.h"
#include "ulvo/common/switches.h"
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

void UlvoRenderViewObserver::DidCreateScriptContext() {
  has_document_ = true;
  if (base::CommandLine::ForCurrentProcess().HasSwitch(
          switches::kDraggableRegions)) {
    engine::WatchDraggableRegions(
        view_, std::bind_front(&UlvoRenderViewObserver::DraggableRegionsChanged,
                               this));
  }
}

void UlvoRenderViewObserver::DraggableRegionsChanged(
    const std::vector<engine::AppRegion>& found) {
  std::vector<DraggableRegion> regions;
  regions.reserve(found.size());
  for (const auto& [draggable, bounds] : found)
    regions.push_back({draggable, bounds});
  view_.channel().Send(UlvoViewHostMsg_UpdateDraggableRegions::Create(regions));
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
