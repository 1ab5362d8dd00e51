#include "services/single_instance/start_listener.h"

#include <sys/socket.h>

#include "services/single_instance/instance_socket.h"

namespace single_instance {
namespace {

constexpr auto kReadable = base::FdWatcher::Condition::kReadable;

// More than the kernel allows a command line.
constexpr size_t kMaxMessageSize = 8 << 20;

}  // namespace

StartListener::StartListener(base::ScopedFd socket,
                             NotificationCallback callback)
    : socket_(std::move(socket)),
      callback_(std::move(callback)),
      watcher_(socket_.get(), kReadable, [this] { Accept(); }) {}

void StartListener::Accept() {
  base::ScopedFd socket(
      accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!GetPeerProcess(socket.get())) return;
  const auto connection = connections_.emplace(connections_.end());
  connection->socket = std::move(socket);
  connection->watcher.emplace(connection->socket.get(), kReadable,
                              [this, connection] { Read(connection); });
  connection->deadline.Start(
      kTimeout, [this, connection] { connections_.erase(connection); });
}

void StartListener::Read(Connections::iterator connection) {
  char buffer[16384];
  ssize_t size;
  while ((size = read(connection->socket.get(), buffer, sizeof(buffer))) > 0 &&
         connection->data.size() < kMaxMessageSize) {
    connection->data.append(buffer, size);
  }
  if (size == 0) return Answer(connection);
  if (size > 0 || errno != EAGAIN) connections_.erase(connection);
}

void StartListener::Answer(Connections::iterator connection) {
  const auto message = ParseStartMessage(connection->data);
  connection->watcher.reset();
  const base::ScopedFd socket = std::move(connection->socket);
  connections_.erase(connection);

  const NotificationCallback callback = callback_;
  const char taken = !message || callback(*message);
  send(socket.get(), &taken, 1, MSG_NOSIGNAL);
}

}  // namespace single_instance
