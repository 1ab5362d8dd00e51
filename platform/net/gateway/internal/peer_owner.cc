#include "platform/net/gateway/internal/peer_owner.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/base/logging.h"
#include "platform/base/scoped_fd.h"

namespace net {
namespace {

bool GetAddresses(int socket, sockaddr_in* local, sockaddr_in* peer) {
  socklen_t local_size = sizeof *local, peer_size = sizeof *peer;
  return getsockname(socket, reinterpret_cast<sockaddr*>(local), &local_size) ==
             0 &&
         getpeername(socket, reinterpret_cast<sockaddr*>(peer), &peer_size) ==
             0 &&
         local->sin_family == AF_INET && peer->sin_family == AF_INET;
}

}  // namespace

std::optional<uid_t> FindPeerOwner(int socket) {
  sockaddr_in local, peer;
  if (!GetAddresses(socket, &local, &peer)) return std::nullopt;

  // The peer's socket is the one whose own end is the peer's address.
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } query = {
      .header = {.nlmsg_len = sizeof query,
                 .nlmsg_type = SOCK_DIAG_BY_FAMILY,
                 .nlmsg_flags = NLM_F_REQUEST},
      .request = {.sdiag_family = AF_INET,
                  .sdiag_protocol = IPPROTO_TCP,
                  .idiag_states = ~0u,
                  .id = {.idiag_sport = peer.sin_port,
                         .idiag_dport = local.sin_port,
                         .idiag_src = {peer.sin_addr.s_addr},
                         .idiag_dst = {local.sin_addr.s_addr},
                         .idiag_cookie = {INET_DIAG_NOCOOKIE,
                                          INET_DIAG_NOCOOKIE}}},
  };
  const base::ScopedFd diagnostics(
      ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
  if (!diagnostics.is_valid() ||
      send(diagnostics.get(), &query, sizeof query, 0) != sizeof query) {
    PLOG(ERROR) << "Cannot ask the kernel who owns a loopback connection";
    return std::nullopt;
  }
  // The kernel has answered by the time send returns.
  alignas(nlmsghdr) char answer[1024];
  const ssize_t size =
      recv(diagnostics.get(), answer, sizeof answer, MSG_DONTWAIT);
  auto* const header = reinterpret_cast<nlmsghdr*>(answer);
  // Otherwise an error: the peer is gone, or is no socket of this machine.
  if (size < ssize_t(NLMSG_LENGTH(sizeof(inet_diag_msg))) ||
      !NLMSG_OK(header, size) || header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
      header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) {
    return std::nullopt;
  }
  const auto* const found =
      static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
  // A socket that its owner has closed has no inode, and one in TIME_WAIT is
  // reported as root's, whoever had it.
  if (found->id.idiag_sport != peer.sin_port ||
      found->id.idiag_src[0] != peer.sin_addr.s_addr ||
      found->id.idiag_dport != local.sin_port || found->idiag_inode == 0) {
    return std::nullopt;
  }
  return found->idiag_uid;
}

}  // namespace net
