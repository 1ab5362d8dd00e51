// Answers a plug-in's requests for the tables of a font, which it never gets.
// Renderer main thread.

#pragma once

#include "platform/plugin/resource_host.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {

class PepperFlashFontFileHost : public plugin::ResourceHost {
 public:
  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override {
    return plugin::Handle<VT_FLASH_FONT_FILE_GET_FONT_TABLE, uint32_t>(
               message,
               [&](uint32_t tag) {
                 context.reply = plugin::WriteParams(std::string());
                 return VT_FAILED;
               })
        .value_or(VT_FAILED);
  }
};

}  // namespace plugins
