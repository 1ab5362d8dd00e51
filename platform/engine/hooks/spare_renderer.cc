/*
 * Keeps the main process's queue of waiting spares and, inside a spare, turns that process into
 * the one that WebKit launched. AdoptSpares fills the queue and gives each entry a timeout; an
 * entry leaves through TakeSpare, which hands out its socket, or through DiscardSpare, which kills
 * the process. The queue has no lock, so its users must share the thread that runs the timeouts.
 * In the spare, WaitIfSpare blocks until a handover arrives, and the descriptors are placed before
 * the answer goes out, because only then is it known whether the spare can take over.
 */
#include "platform/engine/hooks/spare_renderer.h"

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <ranges>

#include "platform/base/command_line.h"
#include "platform/base/hang_up.h"
#include "platform/base/strings.h"
#include "platform/engine/hooks/child_processes.h"

namespace engine::hooks {
namespace {

// Held by unique_ptr, so its address stays valid for the timeout while the queue changes. A
// `discard_source` of 0 means that no timeout is pending.
struct Spare {
  SpareRole role;
  pid_t pid;
  base::ScopedFd socket;
  guint discard_source = 0;
};

// In the order in which they are to be taken.
std::deque<std::unique_ptr<Spare>> g_spares;

// Erasing the entry destroys it and closes its socket, so `spare` is invalid on return.
void DiscardSpare(Spare* spare) {
  if (spare->discard_source) g_source_remove(spare->discard_source);
  kill(spare->pid, SIGKILL);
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
    // Checked for all numbers before anything moves. A number held by another received descriptor
    // is no obstacle, as the next loop frees it.
    if (number > STDERR_FILENO && IsOpen(number) && !is_received(number))
      return false;
  }
  // One that arrived at another's number moves out of its way first.
  for (auto& [received, number] : descriptors) {
    // If 5 is wanted at 7 and 7 at 5, both first move to free numbers from 512 up, such as 513 and
    // 514. Without that, the first dup2 would overwrite the descriptor that the second still
    // needs.
    if (received == number || !is_wanted(received)) continue;
    const int moved = fcntl(received, F_DUPFD_CLOEXEC, kSpareSocket);
    close(received);
    received = moved;
  }
  for (const auto& [received, number] : descriptors) {
    if (received == number) {
      // Already in place, but it arrived close-on-exec, which a copy made by dup2 does not have.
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
    // Leaves out an entry without a name or an equals sign. The first sign splits, so "A=b=c" sets
    // A to "b=c".
    if (equals == 0 || equals == entry.npos) continue;
    setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
  }
}

}  // namespace

void AdoptSpares(std::span<const LaunchedSpare> spares,
                 std::chrono::seconds time_to_take) {
  for (const LaunchedSpare& launched : spares) {
    if (launched.role == SpareRole::kRenderer) {
      TrackRendererProcess(launched.pid);
    } else {
      TrackServiceProcess(launched.pid);
    }
    Spare* const waiting =
        g_spares
            .emplace_back(std::make_unique<Spare>(
                launched.role, launched.pid, base::ScopedFd(launched.socket)))
            .get();
    waiting->discard_source = g_timeout_add_seconds(
        time_to_take.count(),
        [](void* spare) {
          // Cleared first, so that DiscardSpare does not remove the source that is running; the
          // return value removes it.
          static_cast<Spare*>(spare)->discard_source = 0;
          DiscardSpare(static_cast<Spare*>(spare));
          return G_SOURCE_REMOVE;
        },
        waiting);
  }
}

base::ScopedFd TakeSpare(SpareRole role) {
  const auto first = std::ranges::find_if(
      g_spares, [role](const auto& spare) { return spare->role == role; });
  if (first == g_spares.end()) return {};
  const std::unique_ptr<Spare> spare = std::move(*first);
  g_spares.erase(first);
  if (spare->discard_source) g_source_remove(spare->discard_source);
  // It ends with its stand-in from now on.
  if (base::HasHungUp(spare->socket.get())) return {};
  return std::move(spare->socket);
}

void DiscardSpareRenderers() {
  std::vector<Spare*> renderers;
  for (const auto& spare : g_spares)
    if (spare->role == SpareRole::kRenderer) renderers.push_back(spare.get());
  // Collected beforehand because DiscardSpare erases from g_spares, which would invalidate a loop
  // over it.
  for (Spare* spare : renderers) DiscardSpare(spare);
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
  // WebKit ends a renderer, and a network process that does not end by
  // itself, by ending the process that it launched.
  base::ExitAfterHangUp(socket, std::chrono::milliseconds(0));
  return handover->argv;
}

void WaitIfSpare() {
  const auto spare = base::ParseNumber<int>(
      base::CommandLine::ForCurrentProcess().GetSwitchValue(kSpareSwitch));
  if (!spare) return;
  for (const std::string& argument :
       WaitToBeTaken(*spare) | std::views::drop(1)) {
    if (argument.starts_with("--")) {
      base::CommandLine::ForCurrentProcess().AppendSwitch(argument);
    } else {
      base::CommandLine::ForCurrentProcess().AppendArgument(argument);
    }
  }
}

}  // namespace engine::hooks
