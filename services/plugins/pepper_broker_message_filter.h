// Tells a plug-in with the private permission whether it may use its broker.
// UI thread.

#pragma once

#include "platform/plugin/resource_host.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {

class PepperBrokerMessageFilter : public plugin::ResourceHost {
 public:
  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override {
    // The factory has checked the permission.
    return plugin::Handle<VT_BROKER_IS_ALLOWED>(message, [] { return VT_OK; })
        .value_or(VT_FAILED);
  }
};

}  // namespace plugins
