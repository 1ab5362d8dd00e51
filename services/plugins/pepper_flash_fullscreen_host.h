// Switches a plug-in instance's element to full screen and back. Renderer main
// thread.

#pragma once

#include "platform/plugin/renderer_ppapi_host.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {

class PepperFlashFullscreenHost : public plugin::ResourceHost {
 public:
  PepperFlashFullscreenHost(plugin::RendererPpapiHost& host, int32_t instance)
      : host_(host), instance_(instance) {}

  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override {
    return plugin::Handle<VT_FLASH_FULLSCREEN_SET, bool>(
               message,
               [&](bool on) {
                 plugin::PluginInstance* const instance =
                     host_.GetPluginInstance(instance_);
                 return instance && instance->FlashSetFullscreen(on)
                            ? VT_OK
                            : VT_FAILED;
               })
        .value_or(VT_FAILED);
  }

 private:
  plugin::RendererPpapiHost& host_;
  const int32_t instance_;
};

}  // namespace plugins
