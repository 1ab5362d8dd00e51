/*
 * Offers the engine's inspectable targets to remote-debugging clients, through JSON listings,
 * front-end resources and one Session for each socket. OnConnect creates the session, which
 * attaches to the target's host; OnMessage feeds it the client's text; OnClosed destroys it, which
 * detaches. For a page, commands wait until the page's inner target is known, then travel wrapped
 * in Target.sendMessageToTarget, and the replies are unwrapped on the way back. For other targets,
 * text that DevToolsManagerDelegate does not handle passes unchanged.
 */
#include "quellmark/browser/devtools_http_handler.h"

#include <deque>
#include <iostream>

#include "platform/base/command_line.h"
#include "platform/base/strings.h"
#include "platform/base/timer.h"
#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "quellmark/browser/devtools_discovery_page.js.h"
#include "quellmark/browser/devtools_manager_delegate.h"
#include "quellmark/browser/devtools_ui.h"

namespace quellmark {
namespace {

constexpr char kRemoteDebuggingPortSwitch[] = "remote-debugging-port";
constexpr char kSocketPrefix[] = "/devtools/page/";
// Our own wrapping commands, whose answers no client asked for.
constexpr int kFirstWrapId = 1 << 30;
// How long a page's session waits to hear of the page's target before it sets
// itself up again: WebKit can drop a setup that comes while the same target's
// last session is still being closed.
constexpr std::chrono::seconds kTargetDeadline{1};
// The attach in the constructor counts as the first setup: four expiries attach again, and the
// fifth gives up.
constexpr int kMaxSetups = 5;

// Replaces bytes that are not valid UTF-8, where the default handler would throw.
std::string Dump(const base::Value& value) {
  return value.dump(-1, ' ', false, base::Value::error_handler_t::replace);
}

const char* TypeName(engine::DevToolsAgentHost::Type type) {
  switch (type) {
    case engine::DevToolsAgentHost::Type::kPage:
      return "page";
    case engine::DevToolsAgentHost::Type::kServiceWorker:
      return "service_worker";
    case engine::DevToolsAgentHost::Type::kOther:
      break;
  }
  return "other";
}

}  // namespace

// Joins one client's connection to one target. It shares ownership of the host but only refers to
// the server, which must therefore outlive it.
class DevToolsHttpHandler::Session : public engine::DevToolsAgentHostClient {
 public:
  Session(engine::DevToolsHttpServer& server, int connection,
          std::shared_ptr<engine::DevToolsAgentHost> host)
      : server_(server), connection_(connection), host_(std::move(host)) {
    host_->AttachClient(this);
    if (IsPage()) WaitForTarget();
  }

  // Clears the network emulation only if this session asked for it, so that it does not outlast
  // the client.
  ~Session() {
    host_->DetachClient(this);
    if (emulating_) DevToolsManagerDelegate::ClearNetworkState(*host_);
  }

  // DevToolsManagerDelegate sees each command object first. A response from it is sent at once and
  // ends the matter; otherwise the text goes on to the target, unless it is the emulation command.
  // Text that is not a JSON object skips this step and goes to the target as it is.
  void OnClientMessage(const std::string& text) {
    const base::Value command = base::Value::parse(text, nullptr, false);
    if (command.is_object()) {
      // The engine has no such command: the emulation is ours alone, and is
      // answered once the page's requests keep to it.
      const bool emulates = base::Find<std::string>(command, "method") ==
                            "Network.emulateNetworkConditions";
      const base::Value done = {{"id", command.value("id", base::Value())},
                                {"result", base::Value::object()}};
      // The callback may run after the client has left, hence the weak pointer.
      if (auto response = DevToolsManagerDelegate::HandleCommand(
              *host_, command,
              [weak = weak_factory_.GetWeakPtr(), done = Dump(done)] {
                if (weak) weak->server_.Send(weak->connection_, done);
              }))
        return server_.Send(connection_, Dump(*response));
      // Without an immediate response, the callback above answers this command, so the text must
      // not reach the engine as well.
      if (emulates) {
        emulating_ = true;
        return;
      }
    }
    if (!IsPage()) return host_->DispatchProtocolMessage(this, text);
    // Queued even when the target is known, so that commands leave in the order in which they
    // came.
    waiting_.push_back(text);
    Flush();
  }

 private:
  void WaitForTarget() {
    target_deadline_.Start(kTargetDeadline, [this] {
      // A known target ends the waiting. Commands queued so far stay in waiting_ through a new
      // setup.
      if (!inner_.empty() || ++setups_ >= kMaxSetups) return;
      host_->DetachClient(this);
      host_->AttachClient(this);
      WaitForTarget();
    });
  }

  bool IsPage() const {
    return host_->GetType() == engine::DevToolsAgentHost::Type::kPage;
  }

  // The client's text is carried as a string, its own id inside it. A command with id 7 may leave
  // in a wrapper with id 1073741824; the answer to 7 comes back within
  // Target.dispatchMessageFromTarget, while the answer to the wrapper is dropped.
  void Flush() {
    if (inner_.empty()) return;
    for (; !waiting_.empty(); waiting_.pop_front()) {
      const base::Value wrapped = {
          {"id", next_wrap_id_++},
          {"method", "Target.sendMessageToTarget"},
          {"params", {{"targetId", inner_}, {"message", waiting_.front()}}}};
      host_->DispatchProtocolMessage(this, Dump(wrapped));
    }
  }

  // engine::DevToolsAgentHostClient:
  void DispatchProtocolMessage(engine::DevToolsAgentHost& host,
                               const std::string& message) override {
    if (!IsPage()) return server_.Send(connection_, message);
    const base::Value parsed = base::Value::parse(message, nullptr, false);
    const std::string method =
        base::Find<std::string>(parsed, "method").value_or("");
    const auto params = parsed.is_object() && parsed.contains("params")
                            ? parsed["params"]
                            : base::Value::object();
    // A provisional page target is passed over here and becomes the current one only when its
    // commit is reported below.
    if (method == "Target.targetCreated") {
      const auto& info = params.contains("targetInfo") ? params["targetInfo"]
                                                       : base::Value::object();
      if (base::Find<std::string>(info, "type") == "page" &&
          !base::Find<bool>(info, "isProvisional").value_or(false)) {
        inner_ = base::Find<std::string>(info, "targetId").value_or("");
        Flush();
      }
    } else if (method == "Target.didCommitProvisionalTarget") {
      // A commit that names no new target keeps the current one.
      inner_ = base::Find<std::string>(params, "newTargetId").value_or(inner_);
      Flush();
    } else if (method == "Target.dispatchMessageFromTarget") {
      // Messages from any target but the current one are dropped, as are those without a message
      // string.
      if (base::Find<std::string>(params, "targetId") == inner_) {
        if (auto inner = base::Find<std::string>(params, "message"))
          server_.Send(connection_, *inner);
      }
    } else if (base::Find<int>(parsed, "id").value_or(0) < kFirstWrapId) {
      // An event has no id, counts as 0 and so passes. Ids from kFirstWrapId up belong to the
      // wrappers and stop here.
      server_.Send(connection_, message);
    }
  }

  // Leaves the session in place, since the host is still calling it; OnClosed erases it.
  void AgentHostClosed(engine::DevToolsAgentHost& host) override {
    server_.Close(connection_);
  }

  engine::DevToolsHttpServer& server_;
  const int connection_;
  const std::shared_ptr<engine::DevToolsAgentHost> host_;
  // The id of the page's current target, empty until one is announced. While it is empty, Flush
  // sends nothing.
  std::string inner_;
  std::deque<std::string> waiting_;
  int next_wrap_id_ = kFirstWrapId;
  bool emulating_ = false;
  int setups_ = 0;
  base::Timer target_deadline_;
  // Declared last and so destroyed first, before the members that a callback would use.
  base::WeakPtrFactory<Session> weak_factory_{this};
};

std::unique_ptr<DevToolsHttpHandler>
DevToolsHttpHandler::CreateFromCommandLine() {
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  if (!command_line.HasSwitch(kRemoteDebuggingPortSwitch)) return nullptr;
  // Anything but a port from 1 to 65534 lets the system choose one.
  int port = base::ParseNumber<int>(
                 command_line.GetSwitchValue(kRemoteDebuggingPortSwitch))
                 .value_or(0);
  if (port < 1 || port > 65534) port = 0;
  std::unique_ptr<DevToolsHttpHandler> handler(new DevToolsHttpHandler());
  std::string error;
  // The handler has to exist first, because the server is given a reference to it.
  handler->server_ = engine::DevToolsHttpServer::Create(port, *handler, &error);
  if (!handler->server_) {
    std::cerr << "Cannot start the remote-debugging server on 127.0.0.1:"
              << port << ": " << error << '\n';
    return nullptr;
  }
  // Asks the server for its port, since with port 0 the system has chosen one.
  std::cerr << "Remote debugging on ws://127.0.0.1:" << handler->server_->port()
            << "/devtools/page/\n";
  return handler;
}

DevToolsHttpHandler::~DevToolsHttpHandler() {
  // Before the server, whose clients they write to.
  sessions_.clear();
  server_.reset();
}

// The script is placed inside the page, which saves a second request for it.
std::string DevToolsHttpHandler::GetDiscoveryPage() {
  return std::string(
             "<!DOCTYPE html><meta charset=\"utf-8\"><title>Inspectable "
             "targets</title><h1>Inspectable targets</h1><ul "
             "id=\"targets\"></ul><script>") +
         embedded::kDevtoolsDiscoveryPageJs + "</script>";
}

std::optional<DevToolsHttpHandler::Resource>
DevToolsHttpHandler::GetFrontendResource(const std::string& path) {
  auto data = FrontendDataSource::GetResource(path);
  // An empty resource counts as missing.
  if (!data || data->empty()) return std::nullopt;
  return Resource{std::move(*data), FrontendDataSource::GetMimeType(path)};
}

std::optional<std::string> DevToolsHttpHandler::GetJson(
    const std::string& path) {
  if (path == "/json/version")
    return Dump({{"Browser", "Vantorin"}, {"Protocol-Version", "1.1"}});
  if (path != "/json" && path != "/json/list") return std::nullopt;
  base::Value list = base::Value::array();
  const std::string base =
      "ws://127.0.0.1:" + std::to_string(server_->port()) + kSocketPrefix;
  // Targets that already have a client are listed too, although CanConnect refuses them.
  for (const auto& host : engine::DevToolsAgentHost::GetOrCreateAll()) {
    list.push_back({{"id", host->GetId()},
                    {"type", TypeName(host->GetType())},
                    {"url", host->GetURL()},
                    {"webSocketDebuggerUrl", base + host->GetId()}});
  }
  return Dump(list);
}

// Only looks, and attaches nothing. OnConnect checks the same conditions again, as the target may
// have gained a client in between.
bool DevToolsHttpHandler::CanConnect(const std::string& path) {
  if (!path.starts_with(kSocketPrefix)) return false;
  const std::string id = path.substr(strlen(kSocketPrefix));
  for (const auto& host : engine::DevToolsAgentHost::GetOrCreateAll()) {
    if (host->GetId() == id && !host->IsAttached()) return true;
  }
  return false;
}

bool DevToolsHttpHandler::OnConnect(int connection, const std::string& path) {
  if (!path.starts_with(kSocketPrefix)) return false;
  const std::string id = path.substr(strlen(kSocketPrefix));
  for (auto& host : engine::DevToolsAgentHost::GetOrCreateAll()) {
    // One client a target: the tools of its page may hold it already.
    if (host->GetId() != id || host->IsAttached()) continue;
    // The host is moved out of the list, which is fine only because the loop ends here.
    sessions_[connection] =
        std::make_unique<Session>(*server_, connection, std::move(host));
    return true;
  }
  return false;
}

void DevToolsHttpHandler::OnMessage(int connection, const std::string& text) {
  if (const auto session = sessions_.find(connection);
      session != sessions_.end())
    session->second->OnClientMessage(text);
}

// Destroying the session detaches it from the host, which leaves the target free for another
// client.
void DevToolsHttpHandler::OnClosed(int connection) {
  sessions_.erase(connection);
}

}  // namespace quellmark
