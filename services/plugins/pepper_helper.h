// Gives each plug-in instance of a renderer the product's hosts: a factory for
// its resources and a filter that makes shared memory. Renderer main thread.

#pragma once

#include "platform/plugin/renderer_ppapi_host.h"

namespace plugins {

class PepperHelper {
 public:
  static void DidCreatePepperPlugin(plugin::RendererPpapiHost& host);
};

}  // namespace plugins
