// A socket that never blocks, with a buffer each way and optional TLS. It stops
// receiving while its input is full. IO thread.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"
#include "platform/net/gateway/internal/tls_server.h"

namespace net {

class BufferedSocket {
 public:
  // Also the limit for the head of a request.
  static constexpr size_t kInputLimit = 256 * 1024;

  // `on_change` runs when input has arrived, waiting output has left or the
  // peer has gone. It may destroy the socket.
  BufferedSocket(base::ScopedFd fd, base::Closure on_change);

  const std::string& input() const { return input_; }
  std::string TakeInput(size_t max);

  // Treats the input, including what is there already, as a client's TLS.
  void StartTls();
  bool is_secure() const { return tls_.has_value(); }

  void Write(std::string data);
  bool is_writing() const { return writable_.has_value(); }
  // The input that had arrived by then can still be taken.
  bool is_closed() const { return closed_; }

 private:
  void Receive();
  void Accept(std::string_view received);
  void Send(std::string bytes);
  void Flush();
  void WatchInput();

  const base::ScopedFd fd_;
  const base::Closure on_change_;
  std::optional<TlsServer> tls_;
  std::string input_;
  std::string output_;
  bool closed_ = false;
  std::optional<base::FdWatcher> readable_;
  std::optional<base::FdWatcher> writable_;
};

}  // namespace net
