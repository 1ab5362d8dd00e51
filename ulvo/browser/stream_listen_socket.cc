#include "ulvo/browser/stream_listen_socket.h"

#include <sys/socket.h>

#include "platform/base/logging.h"

namespace ulvo {
namespace {

constexpr size_t kReadSize = 4096;

}  // namespace

StreamListenSocket::StreamListenSocket(base::ScopedFd socket,
                                       Delegate* delegate, bool listens)
    : socket_(std::move(socket)), delegate_(delegate), listens_(listens) {
  read_watcher_ = std::make_unique<base::FdWatcher>(
      fd(), base::FdWatcher::Condition::kReadable, [this] { OnReadable(); });
}

StreamListenSocket::~StreamListenSocket() {
  if (destroyed_) *destroyed_ = true;
}

void StreamListenSocket::OnReadable() {
  if (listens_) return Accept();
  Read();
}

void StreamListenSocket::Read() {
  char buffer[kReadSize];
  for (;;) {
    const ssize_t count = recv(fd(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return Close();
    bool destroyed = false;
    destroyed_ = &destroyed;
    delegate_->OnDataReceived(this, {buffer, size_t(count)});
    if (destroyed) return;
    destroyed_ = nullptr;
    // The delegate may have closed the connection without destroying it.
    if (!read_watcher_ || size_t(count) < sizeof buffer) return;
  }
}

void StreamListenSocket::Accept() {
  base::ScopedFd connection(
      accept4(fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!connection.is_valid()) {
    if (errno != EAGAIN) PLOG(ERROR) << "Error accepting connection.";
    return;
  }
  delegate_->OnConnectionAccepted(this, std::make_unique<StreamListenSocket>(
                                            std::move(connection), delegate_));
}

void StreamListenSocket::Send(std::string_view data, bool append_linefeed) {
  if (!read_watcher_) return;  // Closed.
  pending_.append(data);
  if (append_linefeed) pending_.append("\r\n");
  if (pending_.size() > kMaxPendingBytes) {
    LOG(ERROR) << "The peer takes nothing: closing the connection";
    pending_.clear();
    return Close();
  }
  if (!write_watcher_) Flush();
}

void StreamListenSocket::Flush() {
  while (!pending_.empty()) {
    const ssize_t sent = send(fd(), pending_.data(), pending_.size(),
                              MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno == EAGAIN) {
      if (!write_watcher_) {
        write_watcher_ = std::make_unique<base::FdWatcher>(
            fd(), base::FdWatcher::Condition::kWritable, [this] { Flush(); });
      }
      return;
    }
    if (sent < 0) {
      PLOG(ERROR) << "send failed";
      pending_.clear();
      break;
    }
    pending_.erase(0, sent);
  }
  write_watcher_.reset();
}

void StreamListenSocket::Close() {
  if (!read_watcher_) return;
  read_watcher_.reset();
  write_watcher_.reset();
  delegate_->OnConnectionClosed(this);
}

}  // namespace ulvo
