#include "services/single_instance/instance_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdio>

namespace single_instance {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kSocketName[] = "instance.socket";

base::ScopedFd NewSocket() {
  return base::ScopedFd(
      socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Calls bind or connect. The address goes through the folder's descriptor,
// because its path may be longer than an address can hold.
bool Attach(decltype(connect)* attach, int socket, int folder) {
  sockaddr_un address = {.sun_family = AF_UNIX};
  std::snprintf(address.sun_path, sizeof(address.sun_path),
                "/proc/self/fd/%d/%s", folder, kSocketName);
  return attach(socket, reinterpret_cast<sockaddr*>(&address),
                sizeof(address)) == 0;
}

bool WaitFor(int socket, short events, Clock::time_point deadline) {
  pollfd request = {.fd = socket, .events = events};
  while (true) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (poll(&request, 1, left.count()) > 0) return true;
  }
}

}  // namespace

base::ScopedFd CreateInstanceSocket(int folder) {
  RemoveInstanceSocket(folder);  // That of a holder that was killed.
  base::ScopedFd socket = NewSocket();
  // The file takes its mode from the socket.
  const bool listening = fchmod(socket.get(), 0600) == 0 &&
                         Attach(bind, socket.get(), folder) &&
                         listen(socket.get(), SOMAXCONN) == 0;
  return listening ? std::move(socket) : base::ScopedFd();
}

void RemoveInstanceSocket(int folder) { unlinkat(folder, kSocketName, 0); }

base::ScopedFd FindRunningInstance(int folder) {
  base::ScopedFd socket = NewSocket();
  const bool found =
      Attach(connect, socket.get(), folder) && GetPeerProcess(socket.get());
  return found ? std::move(socket) : base::ScopedFd();
}

std::optional<pid_t> GetPeerProcess(int socket) {
  ucred peer;
  socklen_t size = sizeof(peer);
  if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      peer.uid != geteuid()) {
    return std::nullopt;
  }
  return peer.pid;
}

NotifyInstanceResult NotifyRunningInstance(int socket,
                                           const StartMessage& message) {
  using enum NotifyInstanceResult;
  const auto deadline = Clock::now() + kTimeout;
  const std::string data = SerializeStartMessage(message);
  for (std::string_view rest = data; !rest.empty();) {
    if (!WaitFor(socket, POLLOUT, deadline)) return kNotifyWindowHung;
    const ssize_t sent = send(socket, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0) return kNotifyFailed;
    rest.remove_prefix(sent);
  }
  shutdown(socket, SHUT_WR);

  if (!WaitFor(socket, POLLIN, deadline)) return kNotifyWindowHung;
  char taken = false;
  return read(socket, &taken, 1) == 1 && taken ? kNotifySuccess : kNotifyFailed;
}

}  // namespace single_instance
