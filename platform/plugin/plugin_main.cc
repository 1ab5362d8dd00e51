/*
 * Runs one plug-in library and stands between it and the main process. PluginMain loads the
 * library, announces its permissions, hands it the kHost table and runs the message loop. The
 * plug-in's calls through that table become messages on the channel, while OnMessage turns
 * incoming messages into the callbacks in g_plugin. The channel, the callbacks and the last reply
 * are globals, because the functions in kHost take no context pointer. A synchronous call that
 * fails on the channel comes back as a failure value.
 */
#include "platform/plugin/plugin_main.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <iostream>
#include <optional>

#include "platform/base/command_line.h"
#include "platform/base/message_loop.h"
#include "platform/ipc/channel.h"
#include "platform/plugin/plugin_messages.h"
#include "platform/plugin/resource_host.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugin {
namespace {

ipc::Channel* g_channel = nullptr;
// Starts zeroed, so a callback that the plug-in leaves unset is null, which OnMessage tests before
// calling.
VtPlugin g_plugin = {};
// The bytes of the last reply, which the plug-in reads until its next call.
std::string g_reply;

// Null data gives an empty string whatever the size; otherwise the size counts, so zero bytes
// inside the data are kept.
std::string Bytes(const void* data, uint32_t size) {
  return data ? std::string(static_cast<const char*>(data), size)
              : std::string();
}

// Opens memory that a renderer has made for us, and takes its name away.
int OpenShared(const std::string& name) {
  if (!name.starts_with("/vantorin-plugin-")) return -1;
  const int fd = shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  // Runs even if the open failed; an open descriptor keeps the memory alive without its name.
  shm_unlink(name.c_str());
  return fd;
}

// A call that fails on the channel yields the default CallResult, whose result is -2 and whose
// reply is empty.
CallResult CallInstance(int32_t instance, uint32_t type, std::string params) {
  return PluginHostMsg_InstanceCall::Call(*g_channel, instance, type, params)
      .value_or(CallResult{});
}

int32_t CreateResource(int32_t instance, uint32_t message, const void* params,
                       uint32_t size) {
  return PluginHostMsg_CreateResource::Call(*g_channel, instance, message,
                                            Bytes(params, size))
      .value_or(0);
}

int32_t Call(int32_t resource, uint32_t message, const void* params,
             uint32_t size, VtBytes* reply) {
  const CallResult result =
      PluginHostMsg_Call::Call(*g_channel, resource, message,
                               Bytes(params, size))
          .value_or(CallResult{});
  // Replaced even when the caller wants no reply, so each call invalidates the bytes handed out by
  // the one before.
  g_reply = result.reply;
  if (reply) *reply = {g_reply.data(), static_cast<uint32_t>(g_reply.size())};
  return result.result;
}

void ReleaseResource(int32_t resource) {
  g_channel->Send(PluginHostMsg_ReleaseResource::Create(resource));
}

// Hands the plug-in an open descriptor and leaves the mapping to it, whereas CreateImage maps the
// memory itself.
int32_t CreateSharedMemory(int32_t instance, uint32_t size, int32_t* host_id,
                           int* fd) {
  *host_id = -1;
  *fd = -1;
  const CallResult result =
      CallInstance(instance, kCreateSharedMemory, WriteParams(size));
  const auto reply = ReadParams<int32_t, std::string>(result.reply);
  if (result.result != VT_OK || !reply) return VT_FAILED;
  *host_id = std::get<0>(*reply);
  *fd = OpenShared(std::get<1>(*reply));
  return *fd < 0 ? VT_FAILED : VT_OK;
}

int32_t CreateImage(int32_t instance, int32_t width, int32_t height,
                    int32_t* image, void** pixels) {
  *image = 0;
  *pixels = nullptr;
  const CallResult result =
      CallInstance(instance, kCreateImage, WriteParams(width, height));
  const auto reply = ReadParams<int32_t, std::string>(result.reply);
  if (result.result != VT_OK || !reply) return VT_FAILED;
  const int fd = OpenShared(std::get<1>(*reply));
  if (fd < 0) return VT_FAILED;
  // Four bytes a pixel, so 640 by 480 takes 1,228,800 bytes; widening first keeps the product out
  // of int32_t arithmetic.
  const size_t size = size_t(width) * height * 4;
  void* const mapped =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return VT_FAILED;
  *image = std::get<0>(*reply);
  *pixels = mapped;
  return VT_OK;
}

int32_t Paint(int32_t instance, int32_t image) {
  return CallInstance(instance, kPaint, WriteParams(image)).result;
}

// Filled by position, so the order must match the members of VtHost.
const VtHost kHost = {CreateResource,     Call,        ReleaseResource,
                      CreateSharedMemory, CreateImage, Paint};

void OnMessage(const ipc::Message& message) {
  PluginMsg_CreateInstance::Dispatch(
      message, [](int32_t instance, const InstanceParams& params) {
        if (!g_plugin.did_create) return;
        // These point into params, so the plug-in must copy whatever it keeps beyond did_create.
        std::vector<const char*> names, values;
        for (size_t i = 0; i < params.names.size(); ++i) {
          names.push_back(params.names[i].c_str());
          values.push_back(params.values[i].c_str());
        }
        g_plugin.did_create(instance, names.size(), names.data(), values.data(),
                            params.width, params.height);
      });
  PluginMsg_DestroyInstance::Dispatch(message, [](int32_t instance) {
    if (g_plugin.did_destroy) g_plugin.did_destroy(instance);
  });
  PluginMsg_Reply::Dispatch(message, [](int32_t resource, uint32_t type,
                                        int32_t result,
                                        const std::string& params) {
    if (g_plugin.on_reply)
      g_plugin.on_reply(resource, type, result, params.data(), params.size());
  });
}

}  // namespace

int PluginMain() {
  const std::string path =
      base::CommandLine::ForCurrentProcess().GetSwitchValue(kPluginPathSwitch);
  // RTLD_NOW makes unresolved symbols fail here, where they can be reported, rather than in the
  // middle of a later call.
  void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto permissions = library
                               ? reinterpret_cast<VtPluginPermissionsFunction>(
                                     dlsym(library, "VtPluginPermissions"))
                               : nullptr;
  const auto initialize = library
                              ? reinterpret_cast<VtPluginInitializeFunction>(
                                    dlsym(library, "VtPluginInitialize"))
                              : nullptr;
  if (!permissions || !initialize) {
    const char* const error = dlerror();
    std::cerr << "Cannot load the plug-in " << path << ": "
              << (error ? error : "no entry points") << '\n';
    return EXIT_FAILURE;
  }

  base::MessageLoop loop;
  ipc::Channel channel(
      base::ScopedFd(kPluginChannelFd), ipc::Channel::Side::kChild,
      {.on_message = OnMessage, .on_closed = [] { std::exit(EXIT_SUCCESS); }});
  g_channel = &channel;
  // Goes out before initialize, which may already call through kHost, because the permissions have
  // to be the first message.
  channel.Send(PluginHostMsg_Hello::Create(permissions()));
  if (initialize(&kHost, &g_plugin) != VT_OK) return EXIT_FAILURE;
  loop.Run();
  return EXIT_SUCCESS;
}

}  // namespace plugin
