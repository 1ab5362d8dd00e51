/*
 * Polls a socket for its peer's hang-up, either once without waiting or on a detached thread.
 */
#include "platform/base/hang_up.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace base {

bool HasHungUp(int socket) {
  pollfd peer = {socket, POLLRDHUP};
  return poll(&peer, 1, 0) > 0;
}

void ExitAfterHangUp(int socket, std::chrono::milliseconds delay) {
  std::thread([socket = fcntl(socket, F_DUPFD_CLOEXEC, 0), delay] {
    pollfd peer = {socket, POLLRDHUP};
    while (poll(&peer, 1, -1) < 0) continue;
    std::this_thread::sleep_for(delay);
    // Skips exit handlers and static destructors, as other threads may still be running.
    _exit(EXIT_SUCCESS);
  }).detach();
}

}  // namespace base
