#include "platform/net/gateway/gateway.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <list>

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"
#include "platform/net/gateway/internal/gateway_connection.h"
#include "platform/net/gateway/internal/peer_owner.h"

namespace net {
namespace {

std::string NewSecret() {
  unsigned char bytes[32];
  CHECK(getrandom(bytes, sizeof bytes, 0) == sizeof bytes);
  std::string secret;
  for (const unsigned char byte : bytes) secret += 'a' + byte % 16;
  return secret;
}

base::ScopedFd ListenOnLoopback(int* port) {
  base::ScopedFd fd(
      socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const int on = 1;  // Accepted sockets inherit it.
  setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(fd.get(), generic, size) != 0 || listen(fd.get(), SOMAXCONN) != 0 ||
      getsockname(fd.get(), generic, &size) != 0) {
    // The engine is then sent to a port that cannot exist, and its loads fail.
    PLOG(ERROR) << "Cannot listen on the loopback interface";
    return {};
  }
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

class Gateway::Listener {
 public:
  Listener(base::ScopedFd socket, GatewayConnection::Shared shared)
      : socket_(std::move(socket)), shared_(std::move(shared)) {}

  void Start() {
    watcher_.emplace(socket_.get(), base::FdWatcher::Condition::kReadable,
                     [this] { Accept(); });
  }

 private:
  // Connections that have not yet proved the secret. The engine proves it at
  // once, so the oldest of them is the one to give up for a new one. Belongs to
  // the mechanism, as the deadline of each connection does.
  static constexpr size_t kMaxPending = 64;

  struct Slot {
    std::optional<GatewayConnection> connection;
    bool pending = true;
  };
  using Slots = std::list<Slot>;

  void Accept() {
    base::ScopedFd client(
        accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (client.is_valid()) {
      // Closed unread: another user of the machine may not even be parsed.
      if (FindPeerOwner(client.get()) != geteuid()) {
        LOG(WARNING) << "The gateway refused a connection of another user";
        return;
      }
      Add(std::move(client));
    } else if (errno == EMFILE || errno == ENFILE) {
      // The socket stays readable until a descriptor is free.
      watcher_.reset();
      retry_.Start(std::chrono::milliseconds(100), [this] { Start(); });
    }
  }

  void Add(base::ScopedFd client) {
    if (pending_ == kMaxPending) {
      connections_.erase(std::ranges::find_if(connections_, &Slot::pending));
      --pending_;
    }
    const auto slot = connections_.emplace(connections_.end());
    ++pending_;
    slot->connection.emplace(
        std::move(client), shared_, [this, slot] { Settle(*slot); },
        [this, slot] {
          Settle(*slot);
          connections_.erase(slot);
        });
  }

  void Settle(Slot& slot) {
    if (std::exchange(slot.pending, false)) --pending_;
  }

  const base::ScopedFd socket_;
  const GatewayConnection::Shared shared_;
  std::optional<base::FdWatcher> watcher_;
  base::Timer retry_;
  Slots connections_;
  size_t pending_ = 0;
};

Gateway::Gateway(std::shared_ptr<URLRequestContext> context) {
  const std::string secret = NewSecret();
  int port = 0;
  base::ScopedFd socket = ListenOnLoopback(&port);
  proxy_uri_ =
      "socks5://engine:" + secret + "@127.0.0.1:" + std::to_string(port);
  if (!socket.is_valid()) return;
  listener_ = base::MakeSharedOn<Listener>(
      base::IoThread(), std::move(socket),
      GatewayConnection::Shared{secret, std::move(context), journal_});
  base::IoThread()->PostTask([listener = listener_] { listener->Start(); });
}

}  // namespace net
