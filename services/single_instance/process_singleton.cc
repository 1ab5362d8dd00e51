#include "services/single_instance/process_singleton.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>

#include <csignal>

#include "platform/base/logging.h"
#include "platform/desktop/process_windows.h"
#include "services/single_instance/instance_socket.h"

namespace single_instance {
namespace {

constexpr char kLockFileName[] = "lockfile";

// A lock on the folder itself. It lets one instance at a time look, take or
// release, so that none finds the lock file held and the socket missing.
class StartupMutex {
 public:
  explicit StartupMutex(int folder) : folder_(folder) {
    TEMP_FAILURE_RETRY(flock(folder_, LOCK_EX));
  }
  ~StartupMutex() { flock(folder_, LOCK_UN); }

 private:
  const int folder_;
};

base::ScopedFd TakeLockFile(int folder) {
  const bool existed = faccessat(folder, kLockFileName, F_OK, 0) == 0;
  base::ScopedFd file(openat(folder, kLockFileName,
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.is_valid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    LOG(ERROR) << "Lock file can not be created! Error code: " << error;
    return {};
  }
  if (existed) LOG(WARNING) << "Lock file exists but is writable.";
  return file;
}

void KillAndWait(pid_t pid) {
  // Invalid, too, for the 0 that stands for a process in another namespace.
  const base::ScopedFd process(syscall(SYS_pidfd_open, pid, 0));
  if (!process.is_valid() || kill(pid, SIGKILL) != 0) return;
  pollfd ended = {.fd = process.get(), .events = POLLIN};
  TEMP_FAILURE_RETRY(
      poll(&ended, 1, std::chrono::milliseconds(kTimeout).count()));
}

}  // namespace

ProcessSingleton::ProcessSingleton(const std::filesystem::path& user_data_dir,
                                   NotificationCallback callback)
    : callback_(std::move(callback)) {
  std::error_code ignored;  // Taking the lock fails as well.
  std::filesystem::create_directories(user_data_dir, ignored);
  folder_.reset(open(user_data_dir.c_str(), O_DIRECTORY | O_CLOEXEC));
}

ProcessSingleton::~ProcessSingleton() {
  if (!lock_file_.is_valid()) return;
  const StartupMutex mutex(folder_.get());
  listener_.reset();
  RemoveInstanceSocket(folder_.get());
  unlinkat(folder_.get(), kLockFileName, 0);
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessOrCreate(
    std::vector<std::string> arguments) {
  if (Create()) return NotifyResult::kNone;
  if (!remote_.is_valid()) return NotifyResult::kLockError;
  return NotifyOtherProcess(std::move(arguments));
}

bool ProcessSingleton::Create() {
  const StartupMutex mutex(folder_.get());
  remote_ = FindRunningInstance(folder_.get());
  if (remote_.is_valid()) return false;
  lock_file_ = TakeLockFile(folder_.get());
  if (!lock_file_.is_valid()) return false;

  if (auto socket = CreateInstanceSocket(folder_.get()); socket.is_valid()) {
    listener_.emplace(std::move(socket), callback_);
  } else {
    // The lock alone still keeps later instances from running.
    PLOG(ERROR) << "Cannot listen for other instances";
  }
  return true;
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcess(
    std::vector<std::string> arguments) {
  std::error_code error;
  const StartMessage message = {std::move(arguments),
                                std::filesystem::current_path(error)};
  if (error) return NotifyResult::kLockInUse;

  switch (NotifyRunningInstance(remote_.get(), message)) {
    case NotifyInstanceResult::kNotifySuccess:
      return NotifyResult::kNotified;
    case NotifyInstanceResult::kNotifyFailed:
      return NotifyResult::kLockInUse;
    case NotifyInstanceResult::kNotifyWindowHung:
      break;
  }
  // A window may hold the user's work, so doubt spares the process too.
  const pid_t holder = GetPeerProcess(remote_.get()).value_or(0);
  if (desktop::ProcessShowsWindow(holder).value_or(true))
    return NotifyResult::kNotified;
  KillAndWait(holder);
  return NotifyResult::kLockInUse;
}

}  // namespace single_instance
