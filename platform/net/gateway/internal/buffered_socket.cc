#include "platform/net/gateway/internal/buffered_socket.h"

#include <sys/socket.h>

namespace net {

using Condition = base::FdWatcher::Condition;

BufferedSocket::BufferedSocket(base::ScopedFd fd, base::Closure on_change)
    : fd_(std::move(fd)), on_change_(std::move(on_change)) {
  WatchInput();
}

std::string BufferedSocket::TakeInput(size_t max) {
  std::string taken = input_.substr(0, max);
  input_.erase(0, max);
  WatchInput();
  return taken;
}

void BufferedSocket::StartTls() {
  tls_.emplace();
  Accept(std::exchange(input_, {}));
}

void BufferedSocket::Write(std::string data) {
  if (!tls_) return Send(std::move(data));
  tls_->Encrypt(data);
  Send(tls_->TakeOutput());
}

void BufferedSocket::Receive() {
  char bytes[64 * 1024];
  const ssize_t size = recv(fd_.get(), bytes, sizeof bytes, 0);
  if (size > 0) {
    Accept({bytes, size_t(size)});
  } else if (size == 0 || (errno != EAGAIN && errno != EINTR)) {
    closed_ = true;
  }
  WatchInput();
}

void BufferedSocket::Accept(std::string_view received) {
  if (tls_) {
    if (!tls_->Decrypt(received, &input_)) closed_ = true;
    Send(tls_->TakeOutput());
  } else {
    input_ += received;
  }
}

void BufferedSocket::Send(std::string bytes) {
  output_ = output_.empty() ? std::move(bytes) : std::move(output_) + bytes;
  if (!writable_ && !output_.empty()) Flush();
}

void BufferedSocket::Flush() {
  const ssize_t size =
      send(fd_.get(), output_.data(), output_.size(), MSG_NOSIGNAL);
  if (size >= 0) {
    output_.erase(0, size);
  } else if (errno != EAGAIN && errno != EINTR) {
    closed_ = true;
    output_.clear();
  }
  if (output_.empty()) return writable_.reset();
  if (writable_) return;
  writable_.emplace(fd_.get(), Condition::kWritable, [this, tell = on_change_] {
    Flush();
    if (!is_writing()) tell();
  });
}

void BufferedSocket::WatchInput() {
  if (closed_ || input_.size() >= kInputLimit) return readable_.reset();
  if (readable_) return;
  readable_.emplace(fd_.get(), Condition::kReadable, [this, tell = on_change_] {
    Receive();
    tell();
  });
}

}  // namespace net
