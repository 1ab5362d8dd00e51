#include "platform/ipc/channel.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/base/logging.h"
#include "platform/base/trace_event.h"

namespace ipc {

using Condition = base::FdWatcher::Condition;

class Channel::Route : public ReplyRoute {
 public:
  explicit Route(base::WeakPtr<Channel> channel)
      : channel_(std::move(channel)) {}
  ~Route() override { Finish(Kind::kFailure, {}); }

  bool Send(std::string payload) override {
    if (payload.size() <= kMaxPayloadSize)
      return Finish(Kind::kReply, std::move(payload));
    Finish(Kind::kFailure, {});
    return false;
  }

 private:
  bool Finish(Kind kind, std::string payload) {
    const auto channel = std::exchange(channel_, {});
    return channel && channel->SendFrame(kind, 0, std::move(payload));
  }

  base::WeakPtr<Channel> channel_;
};

std::pair<base::ScopedFd, base::ScopedFd> Channel::CreateSocketPair() {
  int fds[] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    PLOG(ERROR) << "socketpair";
  return {base::ScopedFd(fds[0]), base::ScopedFd(fds[1])};
}

Channel::Channel(base::ScopedFd socket, Side side, Listener listener)
    : socket_(std::move(socket)), side_(side), listener_(std::move(listener)) {
  read_watcher_.emplace(socket_.get(), Condition::kReadable, [this] {
    Receive(/*blocking=*/false);
    Deliver();
  });
}

bool Channel::Send(Message message) {
  return SendFrame(Kind::kAsync, message.type, std::move(message.payload));
}

std::optional<std::string> Channel::SendSync(Message message) {
  CHECK(side_ == Side::kChild);
  const base::TraceScope trace(base::TraceCategory::kIpc, "SendSyncMessage");
  if (!SendFrame(Kind::kSync, message.type, std::move(message.payload)))
    return std::nullopt;
  while (read_watcher_ && !reply_) Receive(/*blocking=*/true);
  DeliverSoon();
  auto reply = std::exchange(reply_, std::nullopt);
  if (!reply || reply->first != Kind::kReply) return std::nullopt;
  return std::move(reply->second);
}

std::optional<Message> Channel::WaitForMessage() {
  CHECK(side_ == Side::kChild);
  while (read_watcher_ && inbox_.empty()) Receive(/*blocking=*/true);
  if (inbox_.empty()) return std::nullopt;
  Message message = std::move(inbox_.front());
  inbox_.pop_front();
  DeliverSoon();
  return message;
}

void Channel::Resume() {
  paused_ = false;
  DeliverSoon();
}

bool Channel::SendFrame(Kind kind, uint32_t type, std::string payload) {
  if (write_failed_ || payload.size() > kMaxPayloadSize) return false;
  const Header header = {static_cast<uint32_t>(payload.size()), type, kind};
  payload.insert(0, reinterpret_cast<const char*>(&header), sizeof header);
  outgoing_.push_back(std::move(payload));
  if (!write_watcher_) Flush();
  return !write_failed_;
}

void Channel::Flush() {
  const int flags = MSG_NOSIGNAL | (side_ == Side::kParent ? MSG_DONTWAIT : 0);
  while (!outgoing_.empty()) {
    const auto rest = std::string_view(outgoing_.front()).substr(written_);
    const ssize_t count = TEMP_FAILURE_RETRY(
        send(socket_.get(), rest.data(), rest.size(), flags));
    if (count < 0 && errno == EAGAIN) {
      if (!write_watcher_)
        write_watcher_.emplace(socket_.get(), Condition::kWritable,
                               [this] { Flush(); });
      return;
    }
    if (count < 0) {
      write_failed_ = true;
      outgoing_.clear();
    } else if ((written_ += count) == outgoing_.front().size()) {
      outgoing_.pop_front();
      written_ = 0;
    }
  }
  write_watcher_.reset();
}

// One chunk at a time, so that a flood leaves the loop time for other work.
void Channel::Receive(bool blocking) {
  char chunk[64 << 10];
  const ssize_t count = TEMP_FAILURE_RETRY(
      recv(socket_.get(), chunk, sizeof chunk, blocking ? 0 : MSG_DONTWAIT));
  if (count > 0) {
    incoming_.append(chunk, count);
    TakeFrames();
  } else if (count == 0 || errno != EAGAIN) {
    StopReceiving();
  }
}

void Channel::TakeFrames() {
  std::string_view rest = incoming_;
  for (Header header; rest.size() >= sizeof header;) {
    std::memcpy(&header, rest.data(), sizeof header);
    if (header.payload_size > kMaxPayloadSize || header.kind > Kind::kFailure) {
      LOG(ERROR) << "Closed a channel whose peer sent a malformed frame";
      return StopReceiving();
    }
    if (rest.size() - sizeof header < header.payload_size) break;
    std::string payload(rest.substr(sizeof header, header.payload_size));
    rest.remove_prefix(sizeof header + payload.size());

    if (header.kind == Kind::kAsync) {
      inbox_.push_back({header.type, std::move(payload)});
    } else if (header.kind == Kind::kSync) {
      inbox_.push_back({header.type, std::move(payload),
                        std::make_shared<Route>(weak_factory_.GetWeakPtr())});
    } else {
      reply_.emplace(header.kind, std::move(payload));
    }
  }
  if (rest.size() < incoming_.size()) incoming_ = std::string(rest);
}

void Channel::StopReceiving() {
  read_watcher_.reset();
  // A peer that waits for a reply must not wait for ever.
  shutdown(socket_.get(), SHUT_RDWR);
}

void Channel::Deliver() {
  const auto alive = weak_factory_.GetWeakPtr();
  // A copy, which survives the channel.
  const auto on_message = listener_.on_message;
  while (alive && !paused_ && !inbox_.empty()) {
    const Message message = std::move(inbox_.front());
    inbox_.pop_front();
    const base::TraceScope trace(base::TraceCategory::kIpc, "DispatchMessage");
    on_message(message);
  }
  if (alive && inbox_.empty() && !read_watcher_ && listener_.on_closed) {
    std::exchange(listener_.on_closed, nullptr)();
  }
}

void Channel::DeliverSoon() {
  if (inbox_.empty() && read_watcher_) return;
  base::TaskRunner::Current()->PostTask(weak_factory_.Bind(&Channel::Deliver));
}

}  // namespace ipc
