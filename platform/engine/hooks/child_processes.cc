#include "platform/engine/hooks/child_processes.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace engine::hooks {
namespace {

using namespace std::chrono_literals;
using Processes = std::vector<base::GObjectPtr<GSubprocess>>;

// Belong to the mechanism: they bound the waits of an exit, which may come from
// any thread, at any moment, for WebKit's processes to save and to end.
constexpr auto kTimeToSave = 10s;
constexpr auto kTimeToDie = 5s;

Processes g_renderers;
std::vector<pid_t> g_own_renderers;
Processes g_services;
std::vector<pid_t> g_own_services;

// GLib reaps them on a thread of its own.
bool HasEnded(const base::GObjectPtr<GSubprocess>& process) {
  return !g_subprocess_get_identifier(process.get());
}

// Reaps it here if it has ended: the main context, which would, no longer runs.
bool HasEnded(pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; }

template <typename List>
void WaitFor(const List& processes,
             std::chrono::steady_clock::time_point deadline) {
  const auto has_ended = [](const auto& process) { return HasEnded(process); };
  while (!std::ranges::all_of(processes, has_ended) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
}

void Kill(const Processes& processes) {
  for (const auto& process : processes) g_subprocess_force_exit(process.get());
  WaitFor(processes, std::chrono::steady_clock::now() + kTimeToDie);
}

void Kill(const std::vector<pid_t>& processes) {
  for (const pid_t process : processes) kill(process, SIGKILL);
  WaitFor(processes, std::chrono::steady_clock::now() + kTimeToDie);
}

// WebKit connects to a child by a pair of sequenced-packet sockets. The only
// other such pair that this process makes is a waiting spare's, which is to
// end as well.
bool IsConnectionOfWebKit(int fd) {
  int type;
  ucred creator;
  socklen_t type_size = sizeof type, creator_size = sizeof creator;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &type_size) == 0 &&
         type == SOCK_SEQPACKET &&
         getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &creator, &creator_size) ==
             0 &&
         creator.pid == getpid();
}

// The children read what was sent, and then take the main process for gone.
void HangUp() {
  std::error_code ignored;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
    const auto fd = base::ParseNumber<int>(entry.path().filename().native());
    if (fd && IsConnectionOfWebKit(*fd)) shutdown(*fd, SHUT_WR);
  }
}

void TrackOwnProcess(pid_t process, std::vector<pid_t>& processes) {
  processes.push_back(process);
  // GLib reaps it on a thread of its own, and then tells the main thread.
  g_child_watch_add(
      process,
      [](GPid process, int, void* processes) {
        std::erase(*static_cast<std::vector<pid_t>*>(processes), process);
      },
      &processes);
}

}  // namespace

void TrackChildProcess(GSubprocess* process, const char* program) {
  const std::string name = std::filesystem::path(program).filename();
  if (!process || !name.starts_with("WebKit")) return;
  Processes& processes = name == "WebKitWebProcess" ? g_renderers : g_services;
  std::erase_if(processes, [](const auto& other) { return HasEnded(other); });
  processes.emplace_back(g_object_ref(process));
}

void TrackRendererProcess(pid_t process) {
  TrackOwnProcess(process, g_own_renderers);
}

void TrackServiceProcess(pid_t process) {
  TrackOwnProcess(process, g_own_services);
}

void EndChildProcesses() {
  Kill(g_renderers);
  Kill(g_own_renderers);
  HangUp();
  const auto saved = std::chrono::steady_clock::now() + kTimeToSave;
  WaitFor(g_services, saved);
  WaitFor(g_own_services, saved);
  Kill(g_services);
  Kill(g_own_services);
}

}  // namespace engine::hooks
