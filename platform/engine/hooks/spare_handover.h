// The one message between a stand-in and the spare renderer that it hands
// itself to (spare_renderer.h), and the stand-in's side of it. Plain POSIX:
// the stand-in is the executable before it has loaded anything of ours.

#pragma once

#include <optional>
#include <span>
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

// Where a spare has its socket: far above what a process that has just started
// holds, so that the numbers of the stand-in's descriptors are free.
inline constexpr int kSpareSocket = 512;

// What a spare waits to become: a renderer, or WebKit's network process,
// which the first renderer waits for.
enum class SpareRole { kRenderer, kNetworkProcess };

// A spare as the main process launched it.
struct LaunchedSpare {
  SpareRole role;
  int pid;
  // The main process's end of the spare's socket.
  int socket;
};

// In the main process, before it loads our library or starts a thread:
// launches `executable` as a spare for each of `roles`, so that they load their
// libraries while it loads its own, and answers those that started. Each holds
// nothing of the main process but its standard streams, and ends when its
// socket closes.
std::vector<LaunchedSpare> LaunchSpares(const std::string& executable,
                                        std::span<const SpareRole> roles);

// In the main process, if it returns instead of adopting `spares`: ends them
// and waits for them.
void EndSpares(const std::vector<LaunchedSpare>& spares);

// In a spare, first: closes what it inherited but the standard streams and its
// socket.
void CloseInheritedDescriptors();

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
