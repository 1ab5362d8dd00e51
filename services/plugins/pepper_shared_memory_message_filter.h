// Makes memory that a plug-in instance shares with its renderer. One for each
// instance; renderer main thread.

#pragma once

#include "platform/plugin/renderer_ppapi_host.h"

namespace plugins {

class PepperSharedMemoryMessageFilter : public plugin::InstanceMessageFilter {
 public:
  explicit PepperSharedMemoryMessageFilter(plugin::RendererPpapiHost& host)
      : host_(host) {}

  // plugin::InstanceMessageFilter:
  bool OnInstanceMessageReceived(int32_t instance,
                                 const plugin::HostMessage& message,
                                 plugin::CallResult& reply) override;

 private:
  plugin::RendererPpapiHost& host_;
};

}  // namespace plugins
