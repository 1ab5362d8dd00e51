#include "ulvo/browser/tcp_listen_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/base/logging.h"

namespace ulvo {
namespace {

constexpr int kBacklog = 10;

}  // namespace

base::ScopedFd TCPListenSocket::CreateAndBind(const std::string& ip, int port) {
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
  if (port < 0 || port > UINT16_MAX ||
      inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
    LOG(ERROR) << "Could not bind socket to " << ip << ":" << port;
    return {};
  }
  base::ScopedFd socket(
      ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.is_valid() ||
      bind(socket.get(), reinterpret_cast<const sockaddr*>(&address),
           sizeof address) != 0) {
    // The line ends at the port; why comes on a line of its own.
    const int error = errno;
    LOG(ERROR) << "Could not bind socket to " << ip << ":" << port;
    LOG(ERROR) << std::strerror(error);
    return {};
  }
  return socket;
}

std::unique_ptr<TCPListenSocket> TCPListenSocket::CreateAndListen(
    const std::string& ip, int port, Delegate* delegate) {
  base::ScopedFd socket = CreateAndBind(ip, port);
  if (!socket.is_valid()) return nullptr;
  if (listen(socket.get(), kBacklog) != 0) {
    PLOG(ERROR) << "Could not listen on socket.";
    return nullptr;
  }
  return std::make_unique<TCPListenSocket>(std::move(socket), delegate,
                                           /*listens=*/true);
}

}  // namespace ulvo
