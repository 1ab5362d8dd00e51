#include "platform/crash/exception_handler.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/base/logging.h"
#include "platform/base/process.h"
#include "platform/crash/fault.h"
#include "platform/crash/internal/protocol.h"

extern char** environ;

namespace crash {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                            SIGABRT, SIGTRAP, SIGSYS};
constexpr size_t kAlternateStackSize = 64 << 10;

// Everything the handler reads, made ready when it is armed: a handler may
// neither allocate nor take a lock.
std::atomic<bool> g_armed = false;
std::atomic<bool> g_handling = false;
std::atomic<int> g_service = -1;
bool g_pass_to_system = false;
std::string* g_hello = nullptr;
std::vector<std::string>* g_helper_strings = nullptr;
std::vector<char*>* g_helper_argv = nullptr;
std::vector<char*>* g_helper_environment = nullptr;
// The handler's stack, for a crash that has used up the thread's own.
alignas(16) char g_alternate_stack[kAlternateStackSize];

// Waits for the dumper's word; false if it went away first.
bool SendAndWait(int socket, const Fault& fault) {
  char message[1 + sizeof(Fault)];
  message[0] = internal::kFault;
  std::memcpy(message + 1, &fault, sizeof fault);
  if (send(socket, message, sizeof message, MSG_NOSIGNAL) !=
      ssize_t(sizeof message))
    return false;
  char done = 0;
  ssize_t count;
  do {
    count = recv(socket, &done, 1, 0);
  } while (count < 0 && errno == EINTR);
  return count == 1 && done == internal::kDone;
}

// Starts a helper of this executable to dump this process.
bool DumpWithHelper(const Fault& fault) {
  if (!g_helper_argv) return false;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
    return false;
  // Not fork(), which would run the handlers of a library that may hold the
  // lock that the crash interrupted.
  const pid_t helper = pid_t(syscall(SYS_fork));
  if (helper == 0) {
    dup2(pair[1], internal::kHelperSocketFd);  // Without close-on-exec.
    execve((*g_helper_argv)[0], g_helper_argv->data(),
           g_helper_environment->data());
    _exit(127);
  }
  close(pair[1]);
  bool dumped = false;
  if (helper > 0) {
    prctl(PR_SET_PTRACER, helper);
    dumped = send(pair[0], g_hello->data(), g_hello->size(), MSG_NOSIGNAL) ==
                 ssize_t(g_hello->size()) &&
             SendAndWait(pair[0], fault);
  }
  // The helper ends when it sees that this end is closed.
  close(pair[0]);
  if (helper > 0) {
    while (waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return dumped;
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  if (g_armed && !g_handling.exchange(true)) {
    Fault fault{};
    fault.thread = int32_t(syscall(SYS_gettid));
    fault.signal = signal;
    fault.code = info->si_code;
    fault.address = reinterpret_cast<uint64_t>(info->si_addr);
    const auto& registers =
        static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    static_assert(sizeof fault.registers == sizeof registers);
    std::memcpy(fault.registers, registers, sizeof registers);
    const int service = g_service;
    const bool dumped =
        service >= 0 ? SendAndWait(service, fault) : DumpWithHelper(fault);
    if (dumped && !g_pass_to_system) _exit(128 + signal);
  } else if (g_armed) {
    // Another thread is being dumped, and the process ends with it.
    for (;;) pause();
  }
  // The default action ends the process, now or when the fault happens again.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  if (info->si_code <= 0 || signal == SIGABRT) raise(signal);
}

int Connect(const std::filesystem::path& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  if (path.native().size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) !=
      0) {
    close(socket);
    return -1;
  }
  return socket;
}

void PrepareHelper(const std::filesystem::path& directory) {
  auto* strings = new std::vector<std::string>;
  std::error_code error;
  strings->push_back(std::filesystem::read_symlink("/proc/self/exe", error));
  strings->push_back(std::string("--") + ExceptionHandler::kHelperSwitch + "=" +
                     directory.string());
  const size_t arguments = strings->size();
  // The helper is the crash service's role, without the script runtime's.
  strings->push_back("ULVO_SHELL_INTERNAL_CRASH_SERVICE=1");
  for (char** variable = environ; *variable; ++variable) {
    if (!base::IsRoleVariable(*variable)) strings->emplace_back(*variable);
  }
  auto* argv = new std::vector<char*>;
  auto* environment = new std::vector<char*>;
  for (size_t i = 0; i < strings->size(); ++i)
    (i < arguments ? argv : environment)->push_back((*strings)[i].data());
  argv->push_back(nullptr);
  environment->push_back(nullptr);
  // What the handler might still be using is never freed.
  g_helper_strings = strings;
  g_helper_argv = argv;
  g_helper_environment = environment;
}

}  // namespace

void ExceptionHandler::InstallDormant() {
  stack_t stack{.ss_sp = g_alternate_stack,
                .ss_flags = 0,
                .ss_size = kAlternateStackSize};
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool ExceptionHandler::Arm(const Options& options) {
  g_hello = new std::string(
      internal::EncodeHello({options.upload, options.parameters}));
  g_pass_to_system = options.pass_to_system;

  int service = -1;
  const auto deadline =
      std::chrono::steady_clock::now() + options.wait_for_service;
  for (;;) {
    service = Connect(options.service_socket);
    if (service >= 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (service >= 0 && send(service, g_hello->data(), g_hello->size(),
                           MSG_NOSIGNAL) != ssize_t(g_hello->size())) {
    close(service);
    service = -1;
  }
  if (service >= 0) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(service, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
      prctl(PR_SET_PTRACER, peer.pid);
  } else {
    LOG(ERROR) << "Cannot initialize out-of-process crash handler";
    PrepareHelper(options.fallback_directory);
  }
  const int old = g_service.exchange(service);
  if (old >= 0) close(old);
  g_armed = true;
  return service >= 0;
}

}  // namespace crash
