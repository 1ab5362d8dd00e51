// The client of a utility process: it answers the main process's start-up
// ping, and offers every other message to its handlers in turn. Made once by
// the main delegate in a utility process; main thread.

#pragma once

#include <memory>
#include <vector>

#include "platform/engine/utility_thread.h"

namespace ulvo {

class UlvoContentUtilityClient : public engine::UtilityClient {
 public:
  UlvoContentUtilityClient();
  UlvoContentUtilityClient(const UlvoContentUtilityClient&) = delete;
  ~UlvoContentUtilityClient() override;

  // engine::UtilityClient:
  bool OnMessageReceived(const ipc::Message& message) override;

 private:
  void OnStartupPing();

  std::vector<std::unique_ptr<engine::UtilityMessageHandler>> handlers_;
};

}  // namespace ulvo
