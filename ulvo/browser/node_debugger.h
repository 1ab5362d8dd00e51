// Lets a debugger client attach to the main script over TCP, when the process
// is started with "--debug" or "--debug-brk" (each with an optional port,
// 5858 by default). It listens on the loopback address, takes one client at a
// time, greets it, and relays the inspector protocol of V8, each message
// framed by a Content-Length header; a malformed header ends the client.
//
// The sockets live on a thread of the debugger's own. The protocol's other end
// is a session of Node.js's inspector, held by a worker thread of the main
// script (node_debugger_relay.js), since only a session from another thread can
// go on while the main script is paused. Made and destroyed on the main
// thread, after the environment exists and after its last script has run.

#pragma once

#include <uv.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/thread.h"
#include "platform/base/weak_ptr.h"
#include "ulvo/browser/debugger_command_reader.h"
#include "ulvo/browser/tcp_listen_socket.h"

namespace ulvo {

class NodeDebugger : public StreamListenSocket::Delegate {
 public:
  static constexpr int kDefaultPort = 5858;

  // Of the script module that the relay uses.
  class Relay;

  NodeDebugger();
  ~NodeDebugger() override;

  bool IsRunning() const { return thread_ != nullptr; }

  // The port that a switch's value names: the number that the C library reads
  // from the text's start, whatever follows it, or the default for an empty
  // value.
  static int ParsePort(const std::string& value);

 private:
  // StreamListenSocket::Delegate, on the debugger's thread:
  void OnConnectionAccepted(
      StreamListenSocket* server,
      std::unique_ptr<StreamListenSocket> connection) override;
  void OnDataReceived(StreamListenSocket* connection,
                      std::string_view data) override;
  void OnConnectionClosed(StreamListenSocket* socket) override;

  void StartListening(int port);
  void SendConnectHeader();
  void ForwardToEngine(std::string command);
  void ForwardToClient(const std::string& message);
  // Forgets the client, and whatever it had sent of a command.
  void DropClient();

  std::unique_ptr<base::Thread> thread_;
  std::unique_ptr<TCPListenSocket> server_;
  std::unique_ptr<StreamListenSocket> client_;
  DebuggerCommandReader reader_;
  base::WeakPtrFactory<NodeDebugger> weak_factory_{this};
};

}  // namespace ulvo
