// One end of the ordered connection between the main process and a child. It
// runs over a socket pair, so no other process can connect to it.
//
// The parent never blocks: it queues what the socket does not take. The child
// blocks until its message is written, and so cannot outrun the parent or lose
// its last words in a crash.
//
// A channel lives on one thread with a message loop, and its listener may
// destroy it.

#pragma once

#include <deque>
#include <optional>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/weak_ptr.h"
#include "platform/ipc/message.h"

namespace ipc {

class Channel {
 public:
  enum class Side { kParent, kChild };

  struct Listener {
    std::function<void(const Message&)> on_message;
    // The peer has gone or broken the framing. All its messages have been
    // delivered.
    base::Closure on_closed;
  };

  // A larger payload is refused by Send, and closes the channel if it arrives.
  static constexpr size_t kMaxPayloadSize = 128 << 20;

  // Both are closed on exec, and invalid if the process is out of descriptors.
  static std::pair<base::ScopedFd, base::ScopedFd> CreateSocketPair();

  Channel(base::ScopedFd socket, Side side, Listener listener);

  // False if the message is too large or the peer is gone.
  bool Send(Message message);

  // For the child. Both block; what else arrives meanwhile is delivered later.
  std::optional<std::string> SendSync(Message message);
  std::optional<Message> WaitForMessage();

  // Holds back the delivery of messages in between.
  void Pause() { paused_ = true; }
  void Resume();

 private:
  enum class Kind : uint32_t { kAsync, kSync, kReply, kFailure };
  struct Header {
    uint32_t payload_size;
    uint32_t type;
    Kind kind;
  };
  class Route;

  bool SendFrame(Kind kind, uint32_t type, std::string payload);
  void Flush();

  void Receive(bool blocking);
  void TakeFrames();
  void StopReceiving();
  void Deliver();
  void DeliverSoon();

  const base::ScopedFd socket_;
  const Side side_;
  Listener listener_;

  std::deque<std::string> outgoing_;
  size_t written_ = 0;  // Of the first outgoing frame.
  bool write_failed_ = false;
  std::optional<base::FdWatcher> write_watcher_;

  std::string incoming_;
  std::deque<Message> inbox_;
  // A child waits for one reply at a time, so replies need no numbers.
  std::optional<std::pair<Kind, std::string>> reply_;
  bool paused_ = false;
  // Empty once nothing more can arrive.
  std::optional<base::FdWatcher> read_watcher_;

  base::WeakPtrFactory<Channel> weak_factory_{this};
};

}  // namespace ipc
