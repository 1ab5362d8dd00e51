/*
 * Picks the host for a new resource from the message's type, once the instance is known to be
 * valid and the plug-in's permissions allow that type. Null stands for each refusal alike: a bad
 * instance, a missing permission, an unknown type or parameters that do not read.
 */
#include "services/plugins/renderer_pepper_host_factory.h"

#include "platform/plugin/vantorin_plugin.h"
#include "services/plugins/pepper_flash_font_file_host.h"
#include "services/plugins/pepper_flash_fullscreen_host.h"
#include "services/plugins/pepper_flash_menu_host.h"
#include "services/plugins/pepper_flash_renderer_host.h"

namespace plugins {

std::unique_ptr<plugin::ResourceHost>
RendererPepperHostFactory::CreateResourceHost(
    int32_t instance, const plugin::HostMessage& message) {
  if (!host_.IsValidInstance(instance)) return nullptr;
  const bool flash = host_.HasPermission(VT_PERMISSION_FLASH);
  if (flash) {
    if (message.type == VT_FLASH_RENDERER_CREATE)
      return std::make_unique<PepperFlashRendererHost>(host_, instance);
    if (message.type == VT_FLASH_FULLSCREEN_CREATE)
      return std::make_unique<PepperFlashFullscreenHost>(host_, instance);
    if (message.type == VT_FLASH_MENU_CREATE) {
      // A menu that does not read falls through to the null at the end.
      if (auto menu = ReadPlayerMenu(message.params)) {
        return std::make_unique<PepperFlashMenuHost>(host_, instance, *menu);
      }
    }
  }
  // Either permission is enough here, while the hosts above need VT_PERMISSION_FLASH.
  if ((flash || host_.HasPermission(VT_PERMISSION_PRIVATE)) &&
      message.type == VT_FLASH_FONT_FILE_CREATE) {
    if (plugin::ReadParams<std::string, uint32_t, bool, int32_t>(
            message.params)) {
      return std::make_unique<PepperFlashFontFileHost>();
    }
  }
  return nullptr;
}

}  // namespace plugins
