/*
 * Starts a plug-in process on one end of a socket pair and routes what it then sends over the
 * channel. The family of a message type decides who serves a new resource: a ResourceHost made
 * here by one of the factories, or the renderer of the instance, reached through PluginService.
 * The resources_ map remembers that choice, so later calls and the release go the same way. A late
 * reply through SendReply needs its resource to be still in the map.
 */
#include "platform/plugin/browser_ppapi_host.h"

#include <gio/gio.h>

#include <algorithm>

#include "platform/base/glib_ptr.h"
#include "platform/base/logging.h"
#include "platform/base/process.h"
#include "platform/base/strings.h"
#include "platform/plugin/plugin_main.h"
#include "platform/plugin/plugin_service.h"

namespace plugin {

std::unique_ptr<BrowserPpapiHost> BrowserPpapiHost::Launch(
    PluginService& service, const engine::PluginInfo& info) {
  auto [ours, theirs] = ipc::Channel::CreateSocketPair();
  if (!ours.is_valid()) return nullptr;
  // argv only borrows from these strings, so they have to live until the spawn.
  const std::string executable = base::GetExecutablePath();
  const std::string type = std::string("--type=") + kPluginProcessType;
  const std::string path =
      std::string("--") + kPluginPathSwitch + "=" + info.path.native();
  const char* const argv[] = {executable.c_str(), type.c_str(), path.c_str(),
                              nullptr};
  base::GObjectPtr<GSubprocessLauncher> launcher(
      g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
  // The launcher takes over the descriptor, hence release(), and the child sees it as
  // kPluginChannelFd. Our copy closes with the launcher on return; while it stayed open, the end
  // of the child would not show on our socket.
  g_subprocess_launcher_take_fd(launcher.get(), theirs.release(),
                                kPluginChannelFd);
  base::CPtr<GError, g_error_free> error;
  const base::GObjectPtr<GSubprocess> process(
      g_subprocess_launcher_spawnv(launcher.get(), argv, base::OutPtr(error)));
  if (!process) {
    LOG(ERROR) << "Cannot start the plug-in process: " << error->message;
    return nullptr;
  }
  const auto pid =
      base::ParseNumber<int>(g_subprocess_get_identifier(process.get()));
  // Its end shows as the end of the channel.
  g_subprocess_wait_async(process.get(), nullptr, nullptr, nullptr);
  // make_unique could not reach the private constructor.
  return std::unique_ptr<BrowserPpapiHost>(
      new BrowserPpapiHost(service, info, std::move(ours), pid.value_or(0)));
}

BrowserPpapiHost::BrowserPpapiHost(PluginService& service,
                                   const engine::PluginInfo& info,
                                   base::ScopedFd socket, int pid)
    : service_(service), info_(info), pid_(pid) {
  // Made here and not in the initializer list, because the listener binds through weak_factory_,
  // which is the last member and so is constructed after channel_.
  channel_.emplace(
      std::move(socket), ipc::Channel::Side::kParent,
      ipc::Channel::Listener{
          .on_message = weak_factory_.Bind(&BrowserPpapiHost::OnMessage),
          .on_closed = weak_factory_.Bind(&BrowserPpapiHost::OnClosed)});
  if (PluginService::Client* client = PluginService::client())
    client->DidCreatePpapiPlugin(*this);
}

// Empties resources_ before its hosts are destroyed, so one that calls SendReply while it dies
// finds no resource and sends nothing. The channel goes only after them.
BrowserPpapiHost::~BrowserPpapiHost() {
  // Their replies would go nowhere now.
  std::exchange(resources_, {}).clear();
  channel_.reset();
}

bool BrowserPpapiHost::IsValidInstance(int32_t instance) const {
  return std::ranges::count(instances_, instance) > 0;
}

// An instance that is not in instances_ gives nullopt without asking the service.
std::optional<int> BrowserPpapiHost::GetRenderProcessIdForInstance(
    int32_t instance) const {
  if (!IsValidInstance(instance)) return std::nullopt;
  return service_.GetRenderProcessId(instance);
}

void BrowserPpapiHost::AddHostFactoryFilter(
    std::unique_ptr<ResourceHostFactory> factory) {
  factories_.push_back(std::move(factory));
}

void BrowserPpapiHost::CreateInstance(int32_t instance,
                                      const InstanceParams& params) {
  instances_.push_back(instance);
  // While permissions_ is 0 there is nothing to tell; the hello in OnMessage then informs the
  // renderers of the instances listed by that time.
  if (permissions_)
    service_.TellRenderer(instance, RendererMsg_PluginPermissions::Create(
                                        instance, permissions_));
  channel_->Send(PluginMsg_CreateInstance::Create(instance, params));
}

void BrowserPpapiHost::DestroyInstance(int32_t instance) {
  std::erase(instances_, instance);
  // Destroys the hosts of this instance before the plug-in hears that the instance is gone.
  std::erase_if(resources_, [&](const auto& resource) {
    return resource.second.instance == instance;
  });
  channel_->Send(PluginMsg_DestroyInstance::Create(instance));
}

void BrowserPpapiHost::SendReply(int32_t resource, uint32_t message,
                                 int32_t result, const std::string& params) {
  // The resource may have been released, or its instance destroyed, before a late reply comes;
  // such a reply is dropped.
  if (resources_.contains(resource))
    channel_->Send(PluginMsg_Reply::Create(resource, message, result, params));
}

std::optional<int32_t> BrowserPpapiHost::InstanceOfRendererResource(
    int32_t resource) const {
  const auto found = resources_.find(resource);
  // A resource served by a host in this process gives nullopt, just as an unknown id does.
  if (found == resources_.end() || found->second.host) return std::nullopt;
  return found->second.instance;
}

// Tries one message type after another; the first Dispatch that recognizes the message ends the
// search.
void BrowserPpapiHost::OnMessage(const ipc::Message& message) {
  if (PluginHostMsg_Hello::Dispatch(message, [this](uint32_t wanted) {
        // Grants only the bits found on both sides: 6 wanted with 3 allowed gives 2. The exchange
        // yields the earlier value, which is 0 at the first hello, so the instances made before it
        // are told now.
        if (std::exchange(permissions_, wanted & info_.permissions)) return;
        for (const int32_t instance : instances_) {
          service_.TellRenderer(instance, RendererMsg_PluginPermissions::Create(
                                              instance, permissions_));
        }
      }))
    return;
  if (PluginHostMsg_CreateResource::Dispatch(
          message, std::bind_front(&BrowserPpapiHost::OnCreateResource, this)))
    return;
  if (PluginHostMsg_Call::Dispatch(
          message, std::bind_front(&BrowserPpapiHost::OnCall, this)))
    return;
  if (PluginHostMsg_ReleaseResource::Dispatch(
          message, std::bind_front(&BrowserPpapiHost::OnRelease, this)))
    return;
  if (PluginHostMsg_InstanceCall::Dispatch(
          message,
          [this](int32_t instance, uint32_t type, const std::string& params,
                 PluginHostMsg_InstanceCall::Reply reply) {
            // Calls on an instance itself go only to a renderer. Others still get an answer, an
            // empty CallResult.
            if (!IsValidInstance(instance) || FamilyOf(type) != kRendererFamily)
              return void(reply(CallResult{}));
            // Resource ids start at 1, so 0 names no resource here.
            service_.Relay(instance, 0, type, params,
                           [reply = std::move(reply)](
                               const CallResult& result) { reply(result); });
          }))
    return;
  LOG(ERROR) << "Dropped an unknown message of a plug-in";
}

// The service owns this object and may drop it in this call, so nothing may follow it.
void BrowserPpapiHost::OnClosed() { service_.ProcessGone(this, true); }

// Replies with the id of the new resource, or with 0 if none was made.
void BrowserPpapiHost::OnCreateResource(
    int32_t instance, uint32_t type, std::string params,
    PluginHostMsg_CreateResource::Reply reply) {
  if (!IsValidInstance(instance) || !IsCreateMessage(type))
    return void(reply(0));
  // Taken before the outcome is known, because a renderer has to be told the id along with the
  // request. A failure leaves a gap: if 2 fails, the next resource is 3.
  const int32_t id = ++last_resource_;
  if (FamilyOf(type) == kBrowserFamily) {
    const HostMessage create{type, std::move(params)};
    // The factories are asked in the order they were added, and the first to return a host gets
    // the resource.
    for (const auto& factory : factories_) {
      if (auto host = factory->CreateResourceHost(instance, create)) {
        resources_.emplace(id, Resource{instance, std::move(host)});
        return void(reply(id));
      }
    }
    return void(reply(0));
  }
  if (FamilyOf(type) != kRendererFamily) return void(reply(0));
  // By the time the renderer answers, this object or the instance may be gone. So alive is tested
  // before anything that uses this, and the instance is looked up afresh.
  service_.Relay(instance, id, type, params,
                 [this, alive = weak_factory_.GetWeakPtr(), instance, id,
                  reply = std::move(reply)](const CallResult& result) {
                   const bool made =
                       alive && result.result == 0 && IsValidInstance(instance);
                   // The null host marks the resource as a renderer's, which OnCall and OnRelease
                   // go by.
                   if (made)
                     resources_.emplace(id, Resource{instance, nullptr});
                   reply(made ? id : 0);
                 });
}

void BrowserPpapiHost::OnCall(int32_t resource, uint32_t type,
                              std::string params,
                              PluginHostMsg_Call::Reply reply) {
  const auto found = resources_.find(resource);
  if (found == resources_.end()) return void(reply(CallResult{}));
  if (!found->second.host) {
    return service_.Relay(found->second.instance, resource, type, params,
                          [reply = std::move(reply)](const CallResult& result) {
                            reply(result);
                          });
  }
  // Holds a weak pointer, so the context may outlive this object.
  ReplyContext context =
      ReplyContext::For(weak_factory_.GetWeakPtr(), resource, type);
  // found is not used after this call, since the host's work might change resources_.
  const int32_t result =
      found->second.host->OnResourceMessage({type, std::move(params)}, context);
  reply(CallResult{result, std::move(context.reply)});
}

void BrowserPpapiHost::OnRelease(int32_t resource) {
  const auto found = resources_.find(resource);
  if (found == resources_.end()) return;
  // A host in this process simply ends with the erase below; a renderer has to be told to let go
  // of its own.
  if (!found->second.host) {
    service_.TellRenderer(found->second.instance,
                          RendererMsg_PluginReleaseResource::Create(resource));
  }
  resources_.erase(found);
}

}  // namespace plugin
