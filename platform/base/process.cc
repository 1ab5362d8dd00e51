#include "platform/base/process.h"

#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace base {
namespace {

void DumpStackAndDie(int signal) {
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)),
                       STDERR_FILENO);
  std::raise(signal);
}

}  // namespace

bool IsRoleVariable(std::string_view entry) {
  for (const std::string_view name :
       {"VANTORIN_RUN_AS_NODE=", "ULVO_SHELL_INTERNAL_RUN_AS_NODE=",
        "ULVO_SHELL_INTERNAL_CRASH_SERVICE="}) {
    if (entry.starts_with(name)) return true;
  }
  return false;
}

bool IsEnvSet(const char* name) { return std::getenv(name) != nullptr; }

const std::filesystem::path& GetExecutablePath() {
  static const auto path = std::filesystem::read_symlink("/proc/self/exe");
  return path;
}

void EnableStackDumping() {
  // The first call loads the unwinder, which a signal handler must not do.
  void* frame;
  backtrace(&frame, 1);

  struct sigaction action = {};
  action.sa_handler = DumpStackAndDie;
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV}) {
    sigaction(signal, &action, nullptr);
  }
}

void ExitProcess(int exit_code) {
  std::fflush(nullptr);
  std::quick_exit(exit_code);
}

}  // namespace base
