// What a child process may write to its channel: frames, cut at any byte, that
// the channel takes off the socket until the peer is gone, and messages that
// each dispatch as a few declared types.

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/ipc/channel.h"
#include "platform/ipc/message.h"

namespace {

using Moved = ipc::AsyncMessage<0x320001, int, int>;
using Named = ipc::AsyncMessage<0x320002, std::string, base::Value>;
using Ask = ipc::SyncMessage<0x320003, bool, std::vector<std::u16string>>;

void Dispatch(const ipc::Message& message) {
  Moved::Dispatch(message, [](int, int) {}) ||
      Named::Dispatch(message, [](std::string, base::Value) {}) ||
      Ask::Dispatch(message, [](auto, Ask::Reply reply) { reply(true); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static base::MessageLoop* const loop = [] {
    signal(SIGPIPE, SIG_IGN);
    return new base::MessageLoop;
  }();
  // More than the socket holds would block this thread, the only one.
  if (size > 100'000) return 0;

  auto [ours, theirs] = ipc::Channel::CreateSocketPair();
  if (!ours.is_valid()) return 0;
  if (write(theirs.get(), data, size) != ssize_t(size)) return 0;
  theirs.reset();
  {
    ipc::Channel channel(std::move(ours), ipc::Channel::Side::kChild,
                         {.on_message = Dispatch});
    while (const auto message = channel.WaitForMessage()) Dispatch(*message);
  }
  // The deliveries that the channel had posted, now for nothing.
  loop->task_runner()->PostTask(
      [] { base::MessageLoop::Current()->QuitWhenIdle(); });
  loop->Run();
  return 0;
}
