// The one message between a stand-in and the spare renderer that it hands
// itself to (spare_renderer.h), and the stand-in's side of it. Plain POSIX:
// the stand-in is the executable before it has loaded anything of ours.

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::hooks {

// What the stand-in was launched with, and where. Each descriptor travels with
// the number that it had there.
struct Handover {
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  std::string working_folder;
  std::vector<std::pair<int, int>> descriptors;  // {received, number there}
};

// The spare's answer: whether it took the stand-in's place.
inline constexpr char kTaken = 'y';
inline constexpr char kRefused = 'n';

// In the stand-in, whose `argv` names the socket with kStandInSwitch: hands
// the process to the spare and waits for its end, or, if the spare refuses or
// has gone, replaces itself with a renderer of its own. Answers the exit code.
int RunStandIn(int socket, char** argv, char** environment);

// In the spare: the handover, or nothing if the main process let it go.
std::optional<Handover> ReceiveHandover(int socket);

}  // namespace engine::hooks
