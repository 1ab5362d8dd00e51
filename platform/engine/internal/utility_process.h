// The role of a utility process: it adopts its end of the channel that its
// host made, hands every message to the utility client, and ends when the
// channel closes or the work is released.

#pragma once

#include <optional>

#include "platform/base/message_loop.h"
#include "platform/engine/utility_thread.h"
#include "platform/ipc/channel.h"

namespace engine {

// The descriptor, in the child, of its end of the channel.
inline constexpr int kUtilityChannelFd = 3;
inline constexpr char kUtilityChannelSwitch[] = "channel-fd";

class UtilityProcess : public UtilityThread {
 public:
  // Exits at once unless the process was launched by a utility process host.
  UtilityProcess();
  UtilityProcess(const UtilityProcess&) = delete;

  [[noreturn]] void Run(UtilityClient& client);

  // UtilityThread:
  bool Send(ipc::Message message) override;
  void ReleaseProcess() override;

 private:
  void OnMessage(const ipc::Message& message);

  base::MessageLoop loop_;
  std::optional<ipc::Channel> channel_;
  UtilityClient* client_ = nullptr;
};

}  // namespace engine
