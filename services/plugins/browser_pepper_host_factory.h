// Makes the hosts that a plug-in process's resources need in the main process,
// as far as the plug-in's permissions allow. One for each plug-in process,
// which owns it; UI thread.

#pragma once

#include "platform/plugin/browser_ppapi_host.h"

namespace plugins {

class BrowserPepperHostFactory : public plugin::ResourceHostFactory {
 public:
  explicit BrowserPepperHostFactory(plugin::BrowserPpapiHost& host)
      : host_(host) {}

  // plugin::ResourceHostFactory:
  std::unique_ptr<plugin::ResourceHost> CreateResourceHost(
      int32_t instance, const plugin::HostMessage& message) override;

 private:
  plugin::BrowserPpapiHost& host_;
};

}  // namespace plugins
