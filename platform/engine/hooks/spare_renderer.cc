#include "platform/engine/hooks/spare_renderer.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

#include "platform/base/glib_ptr.h"
#include "platform/base/hang_up.h"
#include "platform/base/logging.h"
#include "platform/base/process.h"
#include "platform/engine/content_main.h"
#include "platform/engine/hooks/child_processes.h"
#include "platform/engine/hooks/spare_handover.h"

namespace engine::hooks {
namespace {

// Far above what a process that has just started holds, so that the numbers
// of the stand-in's descriptors are free.
constexpr int kLowestSpareSocket = 512;

struct Spare {
  base::GObjectPtr<GSubprocess> process;
  base::ScopedFd socket;
  guint discard_source = 0;
};

// In the order in which they are to be taken.
std::deque<std::unique_ptr<Spare>> g_spares;

void DiscardSpare(Spare* spare) {
  if (spare->discard_source) g_source_remove(spare->discard_source);
  g_subprocess_force_exit(spare->process.get());
  std::erase_if(g_spares,
                [spare](const auto& entry) { return entry.get() == spare; });
}

bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// Puts the stand-in's descriptors where it had them. None of those numbers
// may hold one of ours but the standard streams, which the stand-in's replace.
bool TakeDescriptors(std::vector<std::pair<int, int>> descriptors) {
  const auto is_received = [&descriptors](int descriptor) {
    return std::ranges::any_of(descriptors, [descriptor](const auto& entry) {
      return entry.first == descriptor;
    });
  };
  const auto is_wanted = [&descriptors](int descriptor) {
    return std::ranges::any_of(descriptors, [descriptor](const auto& entry) {
      return entry.second == descriptor;
    });
  };
  for (const auto& [received, number] : descriptors) {
    if (number > STDERR_FILENO && IsOpen(number) && !is_received(number))
      return false;
  }
  // One that arrived at another's number moves out of its way first.
  for (auto& [received, number] : descriptors) {
    if (received == number || !is_wanted(received)) continue;
    const int moved = fcntl(received, F_DUPFD_CLOEXEC, kLowestSpareSocket);
    close(received);
    received = moved;
  }
  for (const auto& [received, number] : descriptors) {
    if (received == number) {
      fcntl(number, F_SETFD, 0);
    } else {
      dup2(received, number);
      close(received);
    }
  }
  return true;
}

void TakeEnvironment(const std::vector<std::string>& environment) {
  clearenv();
  for (const std::string& entry : environment) {
    const size_t equals = entry.find('=');
    if (equals == 0 || equals == entry.npos) continue;
    setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
  }
}

}  // namespace

void StartSpareRenderer(unsigned time_to_take) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    PLOG(ERROR) << "socketpair";
    return;
  }
  base::ScopedFd ours(ends[0]);
  const base::GObjectPtr<GSubprocessLauncher> launcher(
      g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
  // Moved to its number in the child alone: to make room for it here, in a
  // process with threads, the kernel would wait for every processor to pass
  // a quiescent state, tens of milliseconds of the main thread.
  const int theirs = kLowestSpareSocket;
  g_subprocess_launcher_take_fd(launcher.get(), ends[1], theirs);
  const std::string executable = base::GetExecutablePath();
  const std::string type =
      std::string("--") + kProcessTypeSwitch + '=' + kRendererProcessType;
  const std::string spare =
      std::string("--") + kSpareSwitch + '=' + std::to_string(theirs);
  const char* const argv[] = {executable.c_str(), type.c_str(), spare.c_str(),
                              nullptr};
  base::CPtr<GError, g_error_free> error;
  base::GObjectPtr<GSubprocess> process(
      g_subprocess_launcher_spawnv(launcher.get(), argv, base::OutPtr(error)));
  if (!process) {
    LOG(ERROR) << "Cannot start a renderer: " << error->message;
    return;
  }
  TrackRendererProcess(process.get());
  Spare* const waiting = g_spares
                             .emplace_back(std::make_unique<Spare>(
                                 std::move(process), std::move(ours)))
                             .get();
  waiting->discard_source = g_timeout_add_seconds(
      time_to_take,
      [](void* spare) {
        static_cast<Spare*>(spare)->discard_source = 0;
        DiscardSpare(static_cast<Spare*>(spare));
        return G_SOURCE_REMOVE;
      },
      waiting);
}

base::ScopedFd TakeSpareRenderer() {
  if (g_spares.empty()) return {};
  const std::unique_ptr<Spare> spare = std::move(g_spares.front());
  g_spares.pop_front();
  if (spare->discard_source) g_source_remove(spare->discard_source);
  // It ends with its stand-in from now on, and GIO still reaps it.
  if (base::HasHungUp(spare->socket.get())) return {};
  return std::move(spare->socket);
}

void DiscardSpareRenderers() {
  while (!g_spares.empty()) DiscardSpare(g_spares.front().get());
}

std::vector<std::string> WaitToBeTaken(int socket) {
  const std::optional<Handover> handover = ReceiveHandover(socket);
  if (!handover) _exit(EXIT_SUCCESS);
  const bool taken = TakeDescriptors(handover->descriptors);
  const char answer = taken ? kTaken : kRefused;
  if (send(socket, &answer, 1, MSG_NOSIGNAL) != 1 || !taken)
    _exit(EXIT_SUCCESS);
  TakeEnvironment(handover->environment);
  if (!handover->working_folder.empty())
    std::ignore = chdir(handover->working_folder.c_str());
  // WebKit ends a renderer by ending the process that it launched.
  base::ExitAfterHangUp(socket, std::chrono::milliseconds(0));
  return handover->argv;
}

}  // namespace engine::hooks
