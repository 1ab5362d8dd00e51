// A utility process: this executable with "--type=utility", which does work
// for the main process that should not run in it, such as reading documents
// that come from pages. It talks over a channel of its own and answers
// through the host's client.
//
// The host owns itself and lives on the UI thread, where it is created, until
// its process has ended; callers hold weak pointers to it. The process ends
// when it releases itself (utility_thread.h) or when the main process goes:
// it dies with the main thread that launched it, and leaves when its channel
// closes.

#pragma once

#include <memory>
#include <optional>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/weak_ptr.h"
#include "platform/ipc/channel.h"

namespace base {
class CommandLine;
}

namespace engine {

inline constexpr char kUtilityProcessType[] = "utility";

// Called on the UI thread. The host keeps its client alive while it lives.
class UtilityProcessHostClient {
 public:
  virtual ~UtilityProcessHostClient() = default;

  // Answers whether the message was one of the client's.
  virtual bool OnMessageReceived(const ipc::Message& message) = 0;
  // The process ended by a signal or with a code other than 0, after all that
  // it sent was delivered. `exit_code` is 128 plus the signal for a signal.
  virtual void OnProcessCrashed(int exit_code) {}
  virtual void OnProcessLaunchFailed() {}
};

class UtilityProcessHost {
 public:
  // Launches the process at once. A launch that fails is reported to the
  // client later, and the host is then gone.
  static base::WeakPtr<UtilityProcessHost> Create(
      std::shared_ptr<UtilityProcessHostClient> client);

  UtilityProcessHost(const UtilityProcessHost&) = delete;

  // False if the process is gone or the message too large.
  bool Send(ipc::Message message);

  // Of the running process; 0 before the launch and after its end.
  int pid() const { return pid_; }

 private:
  explicit UtilityProcessHost(std::shared_ptr<UtilityProcessHostClient> client);
  ~UtilityProcessHost();

  bool Launch();
  void OnMessage(const ipc::Message& message);
  void OnChannelClosed();
  void OnProcessExited();
  void EndWhenBothAreGone();
  void DeleteSoon();

  const std::shared_ptr<UtilityProcessHostClient> client_;
  std::optional<ipc::Channel> channel_;
  int pid_ = 0;
  base::ScopedFd pidfd_;
  std::optional<base::FdWatcher> exit_watcher_;
  std::optional<int> exit_code_;
  bool channel_closed_ = false;
  bool deleting_ = false;
  base::WeakPtrFactory<UtilityProcessHost> weak_factory_{this};
};

}  // namespace engine
