#include "ulvo/browser/node_debugger.h"

#include <node.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "native_fenk/callback.h"
#include "native_fenk/dictionary.h"
#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "ulvo/browser/node_debugger_relay.js.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

constexpr char kLocalhost[] = "127.0.0.1";
constexpr char kContentLength[] = "Content-Length";
// What a client's own disconnect request holds, and what the relay hears when
// a client goes.
constexpr std::string_view kDisconnectText =
    "\"type\":\"request\",\"command\":\"disconnect\"}";
constexpr char kDisconnectRequest[] =
    "{\"seq\":1,\"type\":\"request\",\"command\":\"disconnect\"}";

}  // namespace

// The way between the debugger's thread and the worker thread that holds the
// inspector session. One for the process; every member is behind the lock.
class NodeDebugger::Relay {
 public:
  static Relay& Get() {
    static auto* const relay = new Relay;
    return *relay;
  }

  void SetDebugger(base::WeakPtr<NodeDebugger> debugger,
                   std::shared_ptr<base::TaskRunner> thread) {
    const std::lock_guard lock(mutex_);
    debugger_ = std::move(debugger);
    debugger_thread_ = std::move(thread);
    commands_.clear();
  }

  bool IsRunning() {
    const std::lock_guard lock(mutex_);
    return debugger_thread_ != nullptr;
  }

  // On the debugger's thread.
  void PushCommand(std::string command) {
    const std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
    if (wake_) uv_async_send(wake_);
  }

  // On the worker thread, which gets each command through `on_command`.
  static void Attach(std::function<void(std::string)> on_command,
                     fenk::Arguments* args) {
    Relay& relay = Get();
    const std::lock_guard lock(relay.mutex_);
    if (relay.wake_ || !relay.debugger_thread_) {
      args->ThrowError("The debugger has no place for another relay");
      return;
    }
    relay.on_command_ = std::move(on_command);
    relay.wake_ = new uv_async_t;
    uv_async_init(node::GetCurrentEventLoop(args->isolate()), relay.wake_,
                  [](uv_async_t*) { Get().RunCommands(); });
    node::AddEnvironmentCleanupHook(
        args->isolate(), [](void*) { Get().Detach(); }, nullptr);
    uv_async_send(relay.wake_);
  }

  // On the worker thread.
  static void Send(const std::string& message) {
    Relay& relay = Get();
    const std::lock_guard lock(relay.mutex_);
    if (!relay.debugger_thread_) return;
    relay.debugger_thread_->PostTask([debugger = relay.debugger_, message] {
      if (debugger) debugger->ForwardToClient(message);
    });
  }

 private:
  void RunCommands() {
    std::deque<std::string> commands;
    std::function<void(std::string)> on_command;
    {
      const std::lock_guard lock(mutex_);
      commands.swap(commands_);
      on_command = on_command_;
    }
    for (std::string& command : commands) {
      if (on_command) on_command(std::move(command));
    }
  }

  void Detach() {
    const std::lock_guard lock(mutex_);
    if (!wake_) return;
    uv_close(reinterpret_cast<uv_handle_t*>(std::exchange(wake_, nullptr)),
             [](uv_handle_t* handle) {
               delete reinterpret_cast<uv_async_t*>(handle);
             });
    on_command_ = nullptr;
  }

  std::mutex mutex_;
  base::WeakPtr<NodeDebugger> debugger_;
  std::shared_ptr<base::TaskRunner> debugger_thread_;
  std::deque<std::string> commands_;
  uv_async_t* wake_ = nullptr;
  std::function<void(std::string)> on_command_;
};

int NodeDebugger::ParsePort(const std::string& value) {
  if (value.empty()) return kDefaultPort;
  return int(std::clamp<long>(std::strtol(value.c_str(), nullptr, 10), INT_MIN,
                              INT_MAX));
}

NodeDebugger::NodeDebugger() {
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  const char* const name =
      command_line.HasSwitch(switches::kDebug)      ? switches::kDebug
      : command_line.HasSwitch(switches::kDebugBrk) ? switches::kDebugBrk
                                                    : nullptr;
  if (!name) return;
  const int port = ParsePort(command_line.GetSwitchValue(name));

  thread_ = std::make_unique<base::Thread>("NodeDebugger");
  Relay::Get().SetDebugger(weak_factory_.GetWeakPtr(), thread_->task_runner());
  thread_->task_runner()->PostTask(
      weak_factory_.Bind(&NodeDebugger::StartListening, port));
}

NodeDebugger::~NodeDebugger() {
  if (!thread_) return;
  Relay::Get().SetDebugger({}, nullptr);
  // The sockets belong to the thread, and go with its last task. A client that
  // takes nothing cannot hold the exit up, since writes never block.
  thread_->task_runner()->PostTask([this] {
    weak_factory_.InvalidateWeakPtrs();
    client_.reset();
    server_.reset();
  });
  thread_->Stop();
}

void NodeDebugger::StartListening(int port) {
  server_ = TCPListenSocket::CreateAndListen(kLocalhost, port, this);
  if (!server_) LOG(ERROR) << "Cannot start debugger server";
}

void NodeDebugger::OnConnectionAccepted(
    StreamListenSocket* server,
    std::unique_ptr<StreamListenSocket> connection) {
  if (client_) {
    connection->Send("Remote debugging session already active",
                     /*append_linefeed=*/true);
    return;  // Closed as it goes.
  }
  client_ = std::move(connection);
  SendConnectHeader();
}

void NodeDebugger::SendConnectHeader() {
  client_->Send(std::string("Type: connect\r\nV8-Version: ") +
                    v8::V8::GetVersion() +
                    "\r\nProtocol-Version: 1\r\nEmbedding-Host: Vantorin\r\n" +
                    kContentLength + ": 0\r\n",
                /*append_linefeed=*/true);
}

void NodeDebugger::OnDataReceived(StreamListenSocket* connection,
                                  std::string_view data) {
  if (connection != client_.get()) return;
  reader_.Append(data);
  for (std::string command;;) {
    switch (reader_.Next(&command)) {
      case DebuggerCommandReader::Status::kNeedMore:
        return;
      case DebuggerCommandReader::Status::kMalformed:
        return OnConnectionClosed(connection);
      case DebuggerCommandReader::Status::kCommand:
        ForwardToEngine(std::move(command));
        // A disconnect request drops the client, and with it what followed.
        if (!client_) return;
    }
  }
}

void NodeDebugger::OnConnectionClosed(StreamListenSocket* socket) {
  if (socket != client_.get()) return;
  ForwardToEngine(kDisconnectRequest);
}

void NodeDebugger::ForwardToEngine(std::string command) {
  if (command.find(kDisconnectText) != std::string::npos) DropClient();
  Relay::Get().PushCommand(std::move(command));
}

void NodeDebugger::ForwardToClient(const std::string& message) {
  if (!client_) return;
  client_->Send(std::string(kContentLength) + ": " +
                std::to_string(message.size()) + "\r\n\r\n" + message);
}

void NodeDebugger::DropClient() {
  client_.reset();
  reader_.Clear();
}

namespace {

void Initialize(fenk::Dictionary exports) {
  exports
      .SetMethod("isRunning",
                 [] { return NodeDebugger::Relay::Get().IsRunning(); })
      .SetMethod("attach", &NodeDebugger::Relay::Attach)
      .SetMethod("send", &NodeDebugger::Relay::Send)
      .SetMethod("relaySource",
                 [] { return std::string(embedded::kNodeDebuggerRelayJs); });
}

// The relay, a worker thread, needs it too.
const BuiltinModule kModule("ulvo_browser_node_debugger", Initialize, "common");

}  // namespace
}  // namespace ulvo
