/*
 * Launches this executable again as a utility process, connects to it over a socket pair and
 * follows it to its end. Messages go from the channel to the client. The end shows itself twice,
 * as a closed channel and as an exited process, in either order; only when both have been seen
 * does the host report a crash, if there was one, and delete itself in a later task.
 */
#include "platform/engine/utility_process_host.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <chrono>

#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/base/process.h"
#include "platform/base/task_runner.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/content_main.h"
#include "platform/engine/internal/utility_process.h"

namespace engine {
namespace {

// A process whose channel has closed but which does not end. Belongs to the
// mechanism: our own child is given time to finish before it is killed.
constexpr std::chrono::seconds kTimeToExit(5);

// Follows the shell's convention: a process killed by signal 9 gives 137. A status that is neither
// an exit nor a signal gives 1, so that it does not pass for success.
int ExitCodeOf(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

base::WeakPtr<UtilityProcessHost> UtilityProcessHost::Create(
    std::shared_ptr<UtilityProcessHostClient> client) {
  auto* host = new UtilityProcessHost(std::move(client));
  auto weak = host->weak_factory_.GetWeakPtr();
  if (!host->Launch()) {
    host->deleting_ = true;
    // Reported in a later task, so that the caller has its weak pointer before the client hears of
    // the failure. Until then the host exists without a channel, and Send answers false.
    base::TaskRunner::Current()->PostTask([host] {
      host->client_->OnProcessLaunchFailed();
      delete host;
    });
  }
  return weak;
}

UtilityProcessHost::UtilityProcessHost(
    std::shared_ptr<UtilityProcessHostClient> client)
    : client_(std::move(client)) {}

UtilityProcessHost::~UtilityProcessHost() = default;

bool UtilityProcessHost::Send(ipc::Message message) {
  return channel_ && !channel_closed_ && channel_->Send(std::move(message));
}

bool UtilityProcessHost::Launch() {
  auto [ours, theirs] = ipc::Channel::CreateSocketPair();
  if (!ours.is_valid() || !theirs.is_valid()) {
    PLOG(ERROR) << "Cannot make the channel of a utility process";
    return false;
  }
  // Above the descriptor that it becomes in the child, so that dup2 always
  // makes a new one, which exec keeps.
  const base::ScopedFd child_end(
      fcntl(theirs.get(), F_DUPFD_CLOEXEC, kUtilityChannelFd + 1));
  if (!child_end.is_valid()) return false;

  base::CommandLine command_line({base::GetExecutablePath()});
  command_line.AppendSwitch(kProcessTypeSwitch, kUtilityProcessType);
  command_line.AppendSwitch(kUtilityChannelSwitch,
                            std::to_string(kUtilityChannelFd));
  if (BrowserClient* browser_client = BrowserClient::GetIfCreated())
    browser_client->AppendUtilitySwitches(command_line);
  // The pointers in argv lead into these strings, which therefore must stay unchanged until the
  // spawn.
  std::vector<std::string> arguments = command_line.argv();
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Without the variables that choose another role: the application may have
  // set them for programs of its own.
  std::vector<char*> environment;
  for (char** variable = environ; *variable; ++variable) {
    if (!base::IsRoleVariable(*variable)) environment.push_back(*variable);
  }
  environment.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY,
                                   0);
  // The file actions run in the order they are added. The channel has to be in its place before
  // everything above it is closed, which includes the descriptor it was copied from.
  posix_spawn_file_actions_adddup2(&files, child_end.get(), kUtilityChannelFd);
  posix_spawn_file_actions_addclosefrom_np(&files, kUtilityChannelFd + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  // The signal mask survives exec, so without this the child would start with whatever signals the
  // launching thread had blocked.
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(),
                                environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    // posix_spawn returns its error instead of setting errno, from which PLOG takes the reason.
    errno = error;
    PLOG(ERROR) << "Cannot launch a utility process";
    return false;
  }
  pid_ = pid;
  // Through the system call: glibc 2.36 declares its wrapper for C alone.
  pidfd_.reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  if (!pidfd_.is_valid()) {
    // It could not be watched: it must not run unseen.
    kill(pid, SIGKILL);
    // Waits for the killed child here, since no watcher will, and it would otherwise remain as a
    // zombie.
    waitpid(pid, nullptr, 0);
    pid_ = 0;
    return false;
  }
  // A pidfd becomes readable when its process ends, so the exit arrives as an ordinary event,
  // without a SIGCHLD handler.
  exit_watcher_.emplace(pidfd_.get(), base::FdWatcher::Condition::kReadable,
                        [this] { OnProcessExited(); });
  channel_.emplace(
      std::move(ours), ipc::Channel::Side::kParent,
      ipc::Channel::Listener{
          .on_message =
              [this](const ipc::Message& message) { OnMessage(message); },
          .on_closed = [this] { OnChannelClosed(); }});
  return true;
}

void UtilityProcessHost::OnMessage(const ipc::Message& message) {
  if (!client_->OnMessageReceived(message))
    LOG(WARNING) << "A utility process sent an unknown message " << std::hex
                 << message.type;
}

void UtilityProcessHost::OnChannelClosed() {
  channel_closed_ = true;
  if (!exit_code_) {
    // The process gets five seconds to end by itself. The host may be gone by then, or the process
    // already reaped, so both are checked before the kill.
    base::TaskRunner::Current()->PostDelayedTask(
        [weak = weak_factory_.GetWeakPtr()] {
          if (weak && weak->pid_ && !weak->exit_code_)
            kill(weak->pid_, SIGKILL);
        },
        kTimeToExit);
  }
  EndWhenBothAreGone();
}

void UtilityProcessHost::OnProcessExited() {
  int status = 0;
  // Does not block: if the child cannot be reaped yet, the watcher stays and the host keeps
  // waiting.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return;
  // The descriptor stays readable after the exit, so a watcher left in place would keep firing.
  exit_watcher_.reset();
  exit_code_ = ExitCodeOf(status);
  // Once the child is reaped its number may be given to another process, which the delayed kill
  // must not hit.
  pid_ = 0;
  EndWhenBothAreGone();
}

void UtilityProcessHost::EndWhenBothAreGone() {
  // What it sent before it ended is delivered first.
  if (!channel_closed_ || !exit_code_ || deleting_) return;
  if (*exit_code_ != 0) {
    LOG(WARNING) << "A utility process ended with code " << *exit_code_;
    client_->OnProcessCrashed(*exit_code_);
  }
  DeleteSoon();
}

// The caller may be running inside a callback of the channel or the watcher, which the host owns,
// so the deletion waits for a later task. Weak pointers are cut at once, and holders see the host
// as gone from here on.
void UtilityProcessHost::DeleteSoon() {
  deleting_ = true;
  weak_factory_.InvalidateWeakPtrs();
  base::TaskRunner::Current()->PostTask([this] { delete this; });
}

}  // namespace engine
