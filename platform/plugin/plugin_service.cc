/*
 * Keeps the main process's record of which process runs which plug-in, which renderer shows which
 * instance, and which relayed requests await an answer. Renderer messages enter at
 * OnRendererMessage; the first instance of a plug-in launches its process, which later instances
 * share. Relay sends a plug-in's request to the renderer of its instance under a fresh id, and the
 * renderer's result finds its callback by that id. When an instance ends, its process is dropped
 * too unless another instance still uses it.
 */
#include "platform/plugin/plugin_service.h"

#include <algorithm>

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"
#include "platform/engine/content_client.h"
#include "platform/engine/page_delegate.h"
#include "platform/engine/page_observer.h"
#include "platform/net/net_errors.h"
#include "platform/net/proxy_server.h"
#include "platform/net/proxy_service.h"
#include "platform/net/url_request_context.h"

namespace plugin {
namespace {

// A plug-in's own menu may nest two levels, so deeper entries are a renderer's
// fault.
constexpr int kMaxMenuDepth = 3;

// Parents must come before their children, which rules out cycles and keeps the indexes in range.
// With parents -1, 0, 1 the depths are 0, 1, 2, and the menu passes if entries 0 and 1 have type
// 4; a fourth entry under entry 2 would have depth 3 and fail.
bool IsWellFormedMenu(const std::vector<engine::MenuEntry>& entries) {
  std::vector<int> depths;
  for (const engine::MenuEntry& entry : entries) {
    const int parent = entry.parent;
    if (parent < -1 || parent >= static_cast<int>(depths.size())) return false;
    if (parent >= 0 && entries[parent].type != 4) return false;
    depths.push_back(parent < 0 ? 0 : depths[parent] + 1);
    if (depths.back() >= kMaxMenuDepth) return false;
  }
  return true;
}

// Hops to the IO thread for the lookup and back to the UI thread for the reply. The request
// context is fetched before the hop, so the task never touches the page, which may be gone by
// then. A bad URL or a failed lookup answers with the default CallResult, result -2.
void ResolveProxy(engine::Page& page, const std::string& url,
                  RendererHostMsg_ResolveProxy::Reply reply) {
  const base::Url parsed(url);
  if (!parsed.is_valid()) return void(reply(CallResult{}));
  base::IoThread()->PostTask(
      [context = page.browser_context().GetRequestContext(), parsed,
       answer = base::BindPostTask(
           base::UiThread(),
           std::function<void(CallResult)>(
               [reply = std::move(reply)](const CallResult& result) {
                 reply(result);
               }))] {
        context->proxy_service->ResolveProxy(
            parsed, [answer](int error, const net::ProxyList& proxies) {
              answer(error == net::OK ? CallResult{0, net::ToPacString(proxies)}
                                      : CallResult{});
            });
      });
}

}  // namespace

namespace {

PluginService::Client* g_client = nullptr;

}  // namespace

PluginService::Client* PluginService::client() { return g_client; }

void PluginService::SetClient(Client* client) { g_client = client; }

PluginService& PluginService::Get() {
  static PluginService* const service = new PluginService;
  return *service;
}

const std::vector<engine::PluginInfo>& PluginService::plugins() const {
  // Filled once and then left alone, so the PluginInfo pointers that the finders return stay
  // valid; an empty list counts as filled too.
  if (!plugins_) {
    plugins_.emplace();
    engine::ContentClient::Get().AddPepperPlugins(&*plugins_);
  }
  return *plugins_;
}

const engine::PluginInfo* PluginService::FindByPath(
    const std::filesystem::path& path) const {
  const auto found =
      std::ranges::find(plugins(), path, &engine::PluginInfo::path);
  return found == plugins().end() ? nullptr : &*found;
}

const engine::PluginInfo* PluginService::FindByMimeType(
    const std::string& mime_type) const {
  for (const engine::PluginInfo& info : plugins()) {
    if (std::ranges::count(info.mime_types, mime_type,
                           &engine::PluginMimeType::type))
      return &info;
  }
  return nullptr;
}

bool PluginService::OnRendererMessage(engine::Page& page,
                                      engine::RenderProcessHost& host,
                                      const ipc::Message& message) {
  const int render_process_id = host.GetID();
  return RendererHostMsg_CreatePluginInstance::Dispatch(
             message,
             [&](const InstanceParams& params,
                 const RendererHostMsg_CreatePluginInstance::Reply& reply) {
               reply(CreateInstance(page, host, params));
             }) ||
         RendererHostMsg_DestroyPluginInstance::Dispatch(
             message,
             [&](int32_t instance) {
               DestroyInstance(render_process_id, instance);
             }) ||
         RendererHostMsg_PluginResult::Dispatch(
             message,
             [&](int32_t id, const CallResult& result) {
               const auto request = requests_.find(id);
               // Only the renderer that was asked may answer.
               if (request == requests_.end() ||
                   request->second.render_process_id != render_process_id)
                 return;
               // Taken out before it runs, so a repeated answer finds nothing and done may start
               // another request.
               const auto done = std::move(request->second.done);
               requests_.erase(request);
               done(result);
             }) ||
         RendererHostMsg_PluginReply::Dispatch(
             message,
             [&](int32_t resource, uint32_t type, int32_t result,
                 const std::string& params) {
               for (const auto& [id, instance] : instances_) {
                 // A reply names only its resource, so the instance is found by asking its
                 // process; this check keeps one renderer from replying for another's resources.
                 if (instance.renderer->GetID() != render_process_id) continue;
                 if (instance.process->InstanceOfRendererResource(resource) ==
                     id) {
                   return instance.process->SendReply(resource, type, result,
                                                      params);
                 }
               }
             }) ||
         RendererHostMsg_ShowPluginMenu::Dispatch(
             message,
             [&](int32_t request, int32_t x, int32_t y,
                 const std::vector<engine::MenuEntry>& entries) {
               if (!IsWellFormedMenu(entries)) {
                 LOG(ERROR) << "Dropped a malformed plug-in menu";
                 return;
               }
               // The delegate may close the page while it shows the menu, so the page is touched
               // afterwards only if this pointer still holds.
               const auto alive = page.GetWeakPtr();
               if (page.delegate()) {
                 page.delegate()->ShowPluginContextMenu(
                     page, {request, base::Point{x, y}, entries});
               }
               // As soon as the menu's listeners have returned.
               if (alive)
                 page.Send(RendererMsg_PluginMenuClosed::Create(request));
             }) ||
         RendererHostMsg_ResolveProxy::Dispatch(
             message, [&](const std::string& url,
                          RendererHostMsg_ResolveProxy::Reply reply) {
               ResolveProxy(page, url, std::move(reply));
             });
}

int32_t PluginService::CreateInstance(engine::Page& page,
                                      engine::RenderProcessHost& host,
                                      const InstanceParams& params) {
  const engine::PluginInfo* const info = FindByMimeType(params.mime_type);
  if (!info) return 0;
  // Keyed by the library's path, so a plug-in with several MIME types still has one process.
  auto process = processes_.find(info->path);
  if (process == processes_.end()) {
    auto launched = BrowserPpapiHost::Launch(*this, *info);
    if (!launched) return 0;
    process = processes_.emplace(info->path, std::move(launched)).first;
  }
  // Ids start at 1, as 0 tells the renderer that no instance was made.
  const int32_t id = ++last_instance_;
  // Recorded before the plug-in hears of it, so that calls it makes for the new instance find
  // their renderer.
  instances_.emplace(id,
                     Instance{process->second.get(), &host, page.GetWeakPtr()});
  process->second->CreateInstance(id, params);
  return id;
}

// A renderer can end only its own instances; an unknown id or another renderer's is ignored. The
// entry is erased before EndIfUnused looks, or the process would still seem in use.
void PluginService::DestroyInstance(int render_process_id, int32_t instance) {
  const auto found = instances_.find(instance);
  if (found == instances_.end() ||
      found->second.renderer->GetID() != render_process_id)
    return;
  BrowserPpapiHost* const process = found->second.process;
  instances_.erase(found);
  process->DestroyInstance(instance);
  EndIfUnused(process);
}

void PluginService::RendererGone(int render_process_id) {
  std::erase_if(requests_, [&](const auto& request) {
    return request.second.render_process_id == render_process_id;
  });
  // Collected first, because DestroyInstance erases from the map being walked.
  std::vector<int32_t> gone;
  for (const auto& [id, instance] : instances_) {
    if (instance.renderer->GetID() == render_process_id) gone.push_back(id);
  }
  for (const int32_t id : gone) DestroyInstance(render_process_id, id);
}

std::optional<int> PluginService::GetRenderProcessId(int32_t instance) const {
  const auto found = instances_.find(instance);
  if (found == instances_.end()) return std::nullopt;
  return found->second.renderer->GetID();
}

void PluginService::Relay(int32_t instance, int32_t resource, uint32_t type,
                          const std::string& params,
                          std::function<void(CallResult)> done) {
  const auto found = instances_.find(instance);
  if (found == instances_.end()) return done(CallResult{});
  const int32_t id = ++last_request_;
  // Stored before sending, so that an answer can find it, with the renderer's id for the check on
  // who answers. A failed send takes the entry back, and done then runs here with the default
  // CallResult.
  requests_.emplace(id, Request{found->second.renderer->GetID(), done});
  if (!found->second.renderer->Send(RendererMsg_PluginRequest::Create(
          id, instance, resource, type, params))) {
    requests_.erase(id);
    done(CallResult{});
  }
}

void PluginService::TellRenderer(int32_t instance, ipc::Message message) {
  const auto found = instances_.find(instance);
  if (found != instances_.end())
    found->second.renderer->Send(std::move(message));
}

// Forgets the process and its instances, and tells renderers and pages only after a crash. The
// path and pid are copied first because the process is handed to a task that destroys it.
void PluginService::ProcessGone(BrowserPpapiHost* process, bool crashed) {
  const auto entry = std::ranges::find_if(processes_, [&](const auto& each) {
    return each.second.get() == process;
  });
  if (entry == processes_.end()) return;  // It is already on its way out.
  const std::filesystem::path path = process->info().path;
  const int pid = process->pid();
  // Copies, since the entries leave the map before the renderers are told.
  std::vector<std::pair<int32_t, Instance>> gone;
  std::erase_if(instances_, [&](const auto& instance) {
    if (instance.second.process != process) return false;
    gone.push_back(instance);
    return true;
  });
  // The channel that reports this may not be destroyed under it.
  base::TaskRunner::Current()->PostTask(
      [owned = std::shared_ptr<BrowserPpapiHost>(
           std::move(processes_.extract(entry).mapped()))] {});
  if (!crashed) return;
  LOG(ERROR) << "The plug-in " << path.native() << " has crashed";
  for (const auto& [id, instance] : gone) {
    instance.renderer->Send(RendererMsg_PluginCrashed::Create(id));
    // The page may have closed while its renderer lives on.
    if (engine::Page* const page = instance.page.get()) {
      page->observers().Notify(&engine::PageObserver::PluginCrashed, path, pid);
    }
  }
}

// Must run after the ended instance has left the map; one remaining user keeps the process. With
// none, ProcessGone gets crashed as false, so no crash is announced.
void PluginService::EndIfUnused(BrowserPpapiHost* process) {
  for (const auto& [id, instance] : instances_) {
    if (instance.process == process) return;
  }
  ProcessGone(process, false);
}

}  // namespace plugin
