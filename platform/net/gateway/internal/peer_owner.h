// Who owns the far end of an accepted loopback TCP connection, learnt from the
// kernel's socket diagnostics before a byte of it is read. A TCP connection,
// unlike a Unix socket, carries no credentials of its own, and the gateway must
// not read what another user of the machine sends. Any thread.

#pragma once

#include <sys/types.h>

#include <optional>

namespace net {

// Nothing when the peer is not an IPv4 socket of this machine that a process
// still holds, or when the kernel cannot tell.
std::optional<uid_t> FindPeerOwner(int socket);

}  // namespace net
