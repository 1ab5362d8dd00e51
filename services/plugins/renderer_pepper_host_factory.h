// Makes the hosts that a plug-in instance's resources need in its renderer, as
// far as the plug-in's permissions allow. One for each instance, which owns
// it; renderer main thread.

#pragma once

#include "platform/plugin/renderer_ppapi_host.h"

namespace plugins {

class RendererPepperHostFactory : public plugin::ResourceHostFactory {
 public:
  explicit RendererPepperHostFactory(plugin::RendererPpapiHost& host)
      : host_(host) {}

  // plugin::ResourceHostFactory:
  std::unique_ptr<plugin::ResourceHost> CreateResourceHost(
      int32_t instance, const plugin::HostMessage& message) override;

 private:
  plugin::RendererPpapiHost& host_;
};

}  // namespace plugins
