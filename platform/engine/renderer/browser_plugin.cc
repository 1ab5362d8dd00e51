#include "platform/engine/renderer/browser_plugin.h"

#include "platform/engine/internal/engine_messages.h"

namespace engine {
namespace {

int NewElementInstanceId() {
  static int last_id = 0;
  return ++last_id;
}

}  // namespace

BrowserPlugin::BrowserPlugin(RenderView& view,
                             std::unique_ptr<BrowserPluginDelegate> delegate)
    : view_(view),
      delegate_(std::move(delegate)),
      element_instance_id_(NewElementInstanceId()) {
  delegate_->SetElementInstanceID(element_instance_id_);
}

BrowserPlugin::~BrowserPlugin() {
  view_.channel().Send(
      RendererHostMsg_DetachGuest::Create(element_instance_id_));
}

void BrowserPlugin::Attach() {
  view_.channel().Send(
      RendererHostMsg_AttachGuest::Create(element_instance_id_));
}

void BrowserPlugin::Place(bool shown, const base::Rect& box,
                          const base::Rect& visible) {
  view_.channel().Send(RendererHostMsg_PlaceGuest::Create(element_instance_id_,
                                                          shown, box, visible));
  if (box.size() == size_) return;
  size_ = box.size();
  delegate_->DidResizeElement(size_);
}

}  // namespace engine
