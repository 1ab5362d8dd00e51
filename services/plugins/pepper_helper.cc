/*
 * Adds a factory and a message filter to the host it is given; both keep a reference to it, so it
 * must outlive them.
 */
#include "services/plugins/pepper_helper.h"

#include "services/plugins/pepper_shared_memory_message_filter.h"
#include "services/plugins/renderer_pepper_host_factory.h"

namespace plugins {

void PepperHelper::DidCreatePepperPlugin(plugin::RendererPpapiHost& host) {
  host.AddHostFactory(std::make_unique<RendererPepperHostFactory>(host));
  host.AddInstanceMessageFilter(
      std::make_unique<PepperSharedMemoryMessageFilter>(host));
}

}  // namespace plugins
