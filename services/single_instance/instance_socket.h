// The socket between the instances of an application, which lies in their
// common folder. A connection carries one start message, ended by shutting down
// the sending side, and one byte in answer. Both ends must be the same user's.

#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

#include "platform/base/scoped_fd.h"
#include "services/single_instance/start_message.h"

namespace single_instance {

// How long either end waits for the other.
inline constexpr std::chrono::seconds kTimeout{20};

// `folder` is a descriptor. The sockets do not block, and are invalid after a
// failure.
base::ScopedFd CreateInstanceSocket(int folder);
void RemoveInstanceSocket(int folder);
base::ScopedFd FindRunningInstance(int folder);

// The process at the other end; nothing if it is another user's.
std::optional<pid_t> GetPeerProcess(int socket);

enum class NotifyInstanceResult {
  kNotifySuccess,
  kNotifyFailed,
  kNotifyWindowHung
};

// Blocks until the answer comes, for kTimeout at most.
NotifyInstanceResult NotifyRunningInstance(int socket,
                                           const StartMessage& message);

}  // namespace single_instance
