#include "services/plugins/browser_pepper_host_factory.h"

#include "platform/plugin/vantorin_plugin.h"
#include "services/plugins/pepper_broker_message_filter.h"
#include "services/plugins/pepper_flash_browser_host.h"
#include "services/plugins/pepper_flash_clipboard_message_filter.h"
#include "services/plugins/pepper_isolated_file_system_message_filter.h"

namespace plugins {

std::unique_ptr<plugin::ResourceHost>
BrowserPepperHostFactory::CreateResourceHost(
    int32_t instance, const plugin::HostMessage& message) {
  if (!host_.IsValidInstance(instance)) return nullptr;
  if (host_.HasPermission(VT_PERMISSION_PRIVATE) &&
      message.type == VT_BROKER_CREATE) {
    return std::make_unique<PepperBrokerMessageFilter>();
  }
  if (host_.HasPermission(VT_PERMISSION_FLASH)) {
    if (message.type == VT_FLASH_CREATE)
      return std::make_unique<PepperFlashBrowserHost>();
    if (message.type == VT_FLASH_CLIPBOARD_CREATE)
      return std::make_unique<PepperFlashClipboardMessageFilter>();
  }
  if (message.type == VT_ISOLATED_FILE_SYSTEM_CREATE)
    return PepperIsolatedFileSystemMessageFilter::Create(instance, host_);
  return nullptr;
}

}  // namespace plugins
