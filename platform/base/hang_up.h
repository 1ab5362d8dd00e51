// Noticing that the peer of a socket has gone: it has hung up once it has shut
// down its side or closed its end, whatever is still to be read.

#pragma once

#include <chrono>

namespace base {

// Whether the peer of `socket` has hung up, at this moment.
bool HasHungUp(int socket);

// Ends the process `delay` after the peer of `socket` has hung up, from a
// thread of its own that keeps a copy of the descriptor.
void ExitAfterHangUp(int socket, std::chrono::milliseconds delay);

}  // namespace base
