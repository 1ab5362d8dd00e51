// A socket that listens or is connected, driven by the message loop of the
// thread that made it, which runs all of its calls and those of its delegate.
// Writes never block: what the peer has not taken yet waits in the socket's
// own buffer. Destroying the socket closes it.

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"

namespace ulvo {

class StreamListenSocket {
 public:
  // Each call may destroy the socket it is about.
  class Delegate {
   public:
    virtual ~Delegate() = default;

    // The delegate owns the connection.
    virtual void OnConnectionAccepted(
        StreamListenSocket* server,
        std::unique_ptr<StreamListenSocket> connection) = 0;
    virtual void OnDataReceived(StreamListenSocket* connection,
                                std::string_view data) = 0;
    // The peer has gone, or the socket has failed.
    virtual void OnConnectionClosed(StreamListenSocket* socket) = 0;
  };

  // At most this much waits to be sent; beyond it the connection is closed.
  static constexpr size_t kMaxPendingBytes = 64 << 20;

  StreamListenSocket(base::ScopedFd socket, Delegate* delegate,
                     bool listens = false);
  StreamListenSocket(const StreamListenSocket&) = delete;
  virtual ~StreamListenSocket();

  void Send(std::string_view data, bool append_linefeed = false);

 protected:
  int fd() const { return socket_.get(); }

 private:
  void OnReadable();
  void Read();
  void Accept();
  void Flush();
  // Reports the end once; the delegate may destroy this.
  void Close();

  const base::ScopedFd socket_;
  Delegate* const delegate_;
  const bool listens_;
  std::unique_ptr<base::FdWatcher> read_watcher_;
  std::unique_ptr<base::FdWatcher> write_watcher_;
  std::string pending_;
  // Set while a delegate call runs, and cleared if that call destroys this.
  bool* destroyed_ = nullptr;
};

}  // namespace ulvo
