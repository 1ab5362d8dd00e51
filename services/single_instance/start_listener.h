// The first instance's end of the instance socket. It reads start messages on
// the UI thread without ever waiting for a sender.

#pragma once

#include <functional>
#include <list>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/timer.h"
#include "services/single_instance/start_message.h"

namespace single_instance {

// Answers whether the message was taken. It may destroy the listener.
using NotificationCallback = std::function<bool(const StartMessage&)>;

class StartListener {
 public:
  StartListener(base::ScopedFd socket, NotificationCallback callback);

 private:
  struct Connection {
    base::ScopedFd socket;
    std::string data;
    std::optional<base::FdWatcher> watcher;
    base::Timer deadline;
  };
  using Connections = std::list<Connection>;

  void Accept();
  void Read(Connections::iterator connection);
  void Answer(Connections::iterator connection);

  const base::ScopedFd socket_;
  const NotificationCallback callback_;
  const base::FdWatcher watcher_;
  Connections connections_;
};

}  // namespace single_instance
