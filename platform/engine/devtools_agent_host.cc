/*
 * Keeps one shared host for each inspector target and relays protocol messages between its client
 * and the inspector server. Lookups go through Key::GetOrCreate, which hands back the live host if
 * there is one. A host stores just the target's id and type, and asks the server for the URL and
 * page each time. client_ decides whether messages pass, in both directions.
 */
#include "platform/engine/devtools_agent_host.h"

#include <map>

#include "platform/engine/internal/inspector_server.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {

struct DevToolsAgentHost::Key {
  InspectorServer::TargetId id;
  Type type;

  static std::shared_ptr<DevToolsAgentHost> GetOrCreate(const Key& key) {
    // Weak pointers, so the map keeps no host alive; entries whose host has died are swept on each
    // call.
    static std::map<InspectorServer::TargetId, std::weak_ptr<DevToolsAgentHost>>
        hosts;
    std::erase_if(hosts,
                  [](const auto& entry) { return entry.second.expired(); });
    // Only the id is compared, so an existing host keeps the type it was created with.
    if (auto existing = hosts[key.id].lock()) return existing;
    // std::make_shared could not reach the private constructor; Key can, as a friend.
    std::shared_ptr<DevToolsAgentHost> host(new DevToolsAgentHost(key));
    hosts[key.id] = host;
    return host;
  }
};

namespace {

DevToolsAgentHost::Type TypeOf(const std::string& name) {
  if (name == "WebPage") return DevToolsAgentHost::Type::kPage;
  if (name == "ServiceWorker") return DevToolsAgentHost::Type::kServiceWorker;
  return DevToolsAgentHost::Type::kOther;
}

}  // namespace

std::shared_ptr<DevToolsAgentHost> DevToolsAgentHost::GetOrCreateFor(
    Page& page) {
  InspectorServer* const server = InspectorServer::Get();
  const auto id = server ? server->FindView(page.impl().view()) : std::nullopt;
  if (!id) return nullptr;
  return Key::GetOrCreate({*id, Type::kPage});
}

std::vector<std::shared_ptr<DevToolsAgentHost>>
DevToolsAgentHost::GetOrCreateAll() {
  std::vector<std::shared_ptr<DevToolsAgentHost>> hosts;
  if (InspectorServer* server = InspectorServer::Get()) {
    for (const auto& target : server->GetTargets())
      hosts.push_back(Key::GetOrCreate({target.id, TypeOf(target.type)}));
  }
  return hosts;
}

DevToolsAgentHost::DevToolsAgentHost(const Key& key)
    : key_(std::make_unique<Key>(key)) {}

DevToolsAgentHost::~DevToolsAgentHost() {
  // The callbacks given to Attach hold a bare `this`, so a host that still has a client detaches
  // before it goes.
  if (client_) InspectorServer::Get()->Detach(key_->id);
}

std::string DevToolsAgentHost::GetId() const {
  return std::to_string(key_->id.channel) + "-" +
         std::to_string(key_->id.target);
}

uint64_t DevToolsAgentHost::GetPageId() const {
  WebKitWebView* const view = InspectorServer::Get()->FindTargetView(key_->id);
  return view ? webkit_web_view_get_page_id(view) : 0;
}

Page* DevToolsAgentHost::GetPage() const {
  const uint64_t page_id = GetPageId();
  return page_id ? PageNetwork::FindPage(page_id) : nullptr;
}

DevToolsAgentHost::Type DevToolsAgentHost::GetType() const {
  return key_->type;
}

std::string DevToolsAgentHost::GetURL() const {
  const auto target = InspectorServer::Get()->FindTarget(key_->id);
  return target ? target->url : "";
}

void DevToolsAgentHost::AttachClient(DevToolsAgentHostClient* client) {
  // Set before Attach, so that a message arriving during that call already finds the new client.
  client_ = client;
  InspectorServer::Get()->Attach(
      key_->id, {.on_message =
                     [this](const std::string& message) {
                       if (client_)
                         client_->DispatchProtocolMessage(*this, message);
                     },
                 .on_closed =
                     [this] {
                       // Cleared before the client is told, so IsAttached answers false inside
                       // AgentHostClosed, and the destructor does not detach a target that has
                       // closed.
                       if (auto* client = std::exchange(client_, nullptr))
                         client->AgentHostClosed(*this);
                     }});
}

void DevToolsAgentHost::DetachClient(DevToolsAgentHostClient* client) {
  // A client that has been replaced cannot detach its successor.
  if (client_ != client || !client) return;
  client_ = nullptr;
  InspectorServer::Get()->Detach(key_->id);
}

void DevToolsAgentHost::DispatchProtocolMessage(DevToolsAgentHostClient* client,
                                                const std::string& message) {
  if (client && client == client_)
    InspectorServer::Get()->Send(key_->id, message);
}

}  // namespace engine
