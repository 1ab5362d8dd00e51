/*
 * Answers a plug-in's request to open a file system. Create looks up the renderer's process id
 * once, OnResourceMessage chooses by the type asked for, and OpenPluginPrivateFileSystem registers
 * the file system, grants it to that process and replies with its id. Opening does not undo a
 * grant: that is left to IsolatedFileSystemGrants, which revokes by the same process id as it is
 * destroyed.
 */
#include "services/plugins/pepper_isolated_file_system_message_filter.h"

#include "platform/plugin/vantorin_plugin.h"
#include "services/plugins/isolated_file_systems.h"

namespace plugins {
namespace {

enum FileSystemType : int32_t { kInvalid = 0, kCrxFs = 1, kPluginPrivate = 2 };

constexpr char kPluginPrivateRootName[] = "pluginprivate";

}  // namespace

std::unique_ptr<PepperIsolatedFileSystemMessageFilter>
PepperIsolatedFileSystemMessageFilter::Create(int32_t instance,
                                              plugin::BrowserPpapiHost& host) {
  const auto render_process_id = host.GetRenderProcessIdForInstance(instance);
  if (!render_process_id) return nullptr;
  return std::unique_ptr<PepperIsolatedFileSystemMessageFilter>(
      new PepperIsolatedFileSystemMessageFilter(*render_process_id, host));
}

int32_t PepperIsolatedFileSystemMessageFilter::OnResourceMessage(
    const plugin::HostMessage& message, plugin::ReplyContext& context) {
  return plugin::Handle<VT_ISOLATED_FILE_SYSTEM_OPEN, int32_t>(
             message,
             [&](int32_t type) {
               // A type other than kPluginPrivate, even a number outside the enum, fails with an
               // empty id.
               if (type == kPluginPrivate)
                 return OpenPluginPrivateFileSystem(context);
               context.reply = plugin::WriteParams(std::string());
               return int32_t{VT_FAILED};
             })
      .value_or(VT_FAILED);
}

int32_t PepperIsolatedFileSystemMessageFilter::OpenPluginPrivateFileSystem(
    plugin::ReplyContext& context) {
  // Comes before the registration, so a refused plug-in leaves no file system registered.
  if (!host_.HasPermission(VT_PERMISSION_PRIVATE)) return VT_NO_ACCESS;
  IsolatedFileSystems& file_systems = IsolatedFileSystems::Get();
  const std::string id =
      file_systems.RegisterPluginPrivate(kPluginPrivateRootName);
  file_systems.GrantFullAccess(render_process_id_, id);
  context.reply = plugin::WriteParams(id);
  return VT_OK;
}

IsolatedFileSystemGrants::~IsolatedFileSystemGrants() {
  IsolatedFileSystems::Get().RevokeAll(render_process_id_);
}

}  // namespace plugins
