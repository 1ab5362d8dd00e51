// The shell's defaults for what a page asks: capture devices are granted as
// MediaStreamDevicesController decides, to every origin, and the rest keeps
// the engine's answers. It is the base of the product's page delegates. UI
// thread.

#pragma once

#include "platform/engine/page_delegate.h"
#include "quellmark/browser/media/media_stream_devices_controller.h"

namespace quellmark {

class DefaultWebContentsDelegate : public engine::PageDelegate {
 public:
  // engine::PageDelegate:
  void RequestMediaAccessPermission(
      engine::Page& page, const engine::MediaStreamRequest& request,
      engine::MediaResponseCallback callback) override {
    MediaStreamDevicesController(request, std::move(callback)).TakeAction();
  }
  bool CheckMediaAccessPermission(engine::Page& page,
                                  const std::string& security_origin,
                                  engine::MediaStreamType type) override {
    return true;
  }
};

}  // namespace quellmark
