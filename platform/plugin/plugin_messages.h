// The messages that carry a plug-in's instances and resources: between the
// plug-in process and the main process, and between the main process and the
// renderer of each instance. The main process relays what a plug-in sends to
// hosts in a renderer, so a plug-in process needs no channel to renderers.

#pragma once

#include <string>
#include <vector>

#include "platform/engine/plugin_menu.h"
#include "platform/ipc/message.h"

namespace plugin {

struct CallResult {
  int32_t result = -2;
  std::string reply;

  static constexpr std::tuple kFields{&CallResult::result, &CallResult::reply};
};

struct InstanceParams {
  std::string mime_type;
  std::vector<std::string> names;
  std::vector<std::string> values;
  int32_t width = 0;
  int32_t height = 0;

  static constexpr std::tuple kFields{
      &InstanceParams::mime_type, &InstanceParams::names,
      &InstanceParams::values, &InstanceParams::width, &InstanceParams::height};
  bool IsWellFormed() const { return names.size() == values.size(); }
};

// Plug-in process to main process. The first message names the permissions
// that the plug-in asks for.
using PluginHostMsg_Hello = ipc::AsyncMessage<0x530001, uint32_t>;
using PluginHostMsg_CreateResource =
    ipc::SyncMessage<0x530002, int32_t, int32_t, uint32_t, std::string>;
using PluginHostMsg_Call =
    ipc::SyncMessage<0x530003, CallResult, int32_t, uint32_t, std::string>;
using PluginHostMsg_ReleaseResource = ipc::AsyncMessage<0x530004, int32_t>;
using PluginHostMsg_InstanceCall =
    ipc::SyncMessage<0x530005, CallResult, int32_t, uint32_t, std::string>;

// Main process to plug-in process.
using PluginMsg_CreateInstance =
    ipc::AsyncMessage<0x530101, int32_t, InstanceParams>;
using PluginMsg_DestroyInstance = ipc::AsyncMessage<0x530102, int32_t>;
// A reply that a host sends after it has answered.
using PluginMsg_Reply =
    ipc::AsyncMessage<0x530103, int32_t, uint32_t, int32_t, std::string>;

// Renderer to main process. The instance's id, or 0 if none is made.
using RendererHostMsg_CreatePluginInstance =
    ipc::SyncMessage<0x530201, int32_t, InstanceParams>;
using RendererHostMsg_DestroyPluginInstance =
    ipc::AsyncMessage<0x530202, int32_t>;
// The answer to a RendererMsg_PluginRequest.
using RendererHostMsg_PluginResult =
    ipc::AsyncMessage<0x530203, int32_t, CallResult>;
// A later reply of a host in the renderer: resource, message, result, params.
using RendererHostMsg_PluginReply =
    ipc::AsyncMessage<0x530204, int32_t, uint32_t, int32_t, std::string>;
// Request id, position in the page, entries.
using RendererHostMsg_ShowPluginMenu =
    ipc::AsyncMessage<0x530205, int32_t, int32_t, int32_t,
                      std::vector<engine::MenuEntry>>;
// The proxies for a URL in the page's session, as a PAC result; nothing if
// they cannot be found.
using RendererHostMsg_ResolveProxy =
    ipc::SyncMessage<0x530206, CallResult, std::string>;

// Main process to renderer. A request is a resource's creation, a message to
// a resource, or a message to an instance, which its type tells apart: request
// id, instance, resource, message, params.
using RendererMsg_PluginRequest =
    ipc::AsyncMessage<0x530301, int32_t, int32_t, int32_t, uint32_t,
                      std::string>;
using RendererMsg_PluginReleaseResource = ipc::AsyncMessage<0x530302, int32_t>;
using RendererMsg_PluginCrashed = ipc::AsyncMessage<0x530303, int32_t>;
using RendererMsg_PluginMenuAction =
    ipc::AsyncMessage<0x530304, int32_t, uint32_t>;
using RendererMsg_PluginMenuClosed = ipc::AsyncMessage<0x530305, int32_t>;
// The permissions of an instance's plug-in, before any request of its own.
using RendererMsg_PluginPermissions =
    ipc::AsyncMessage<0x530306, int32_t, uint32_t>;

// Messages of an instance rather than a resource, in the renderer.
inline constexpr uint32_t kCreateSharedMemory = 0x52100001;  // (uint32 size)
inline constexpr uint32_t kCreateImage = 0x52100002;  // (int32 w, int32 h)
inline constexpr uint32_t kPaint = 0x52100003;        // (int32 image)

// The process whose hosts serve a message, by its first byte.
inline constexpr uint32_t kBrowserFamily = 0x51;
inline constexpr uint32_t kRendererFamily = 0x52;
inline constexpr uint32_t FamilyOf(uint32_t message) { return message >> 24; }
// Whether a message creates a resource, rather than going to one.
inline constexpr bool IsCreateMessage(uint32_t message) {
  return ((message >> 16) & 0xff) == 0;
}

}  // namespace plugin
