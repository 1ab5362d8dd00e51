// The lock that makes one process the first instance for a user-data folder.
// The kernel frees it however that process ends. A later instance hands its
// command line to the holder instead. UI thread only.

#pragma once

#include <filesystem>
#include <optional>

#include "platform/base/scoped_fd.h"
#include "services/single_instance/start_listener.h"

namespace single_instance {

class ProcessSingleton {
 public:
  enum class NotifyResult {
    // This process holds the lock.
    kNone,
    kNotified,
    // Another one holds it, but did not take the message.
    kLockInUse,
    // The lock cannot be had, and no holder was found.
    kLockError,
  };

  // Creates the folder if need be. The callback runs in the holder.
  ProcessSingleton(const std::filesystem::path& user_data_dir,
                   NotificationCallback callback);
  ~ProcessSingleton();

  // Blocks while the holder handles `arguments`. One that hangs is killed,
  // unless it shows a window.
  NotifyResult NotifyOtherProcessOrCreate(std::vector<std::string> arguments);

 private:
  bool Create();
  NotifyResult NotifyOtherProcess(std::vector<std::string> arguments);

  const NotificationCallback callback_;
  base::ScopedFd folder_;

  // In the holder.
  base::ScopedFd lock_file_;
  std::optional<StartListener> listener_;

  // In a later instance: the connection to the holder.
  base::ScopedFd remote_;
};

}  // namespace single_instance
