// The utility process's side of its channel, for the code that runs in it: a
// client that the main delegate gives, and the handlers that the client offers
// messages to. All of it runs on the process's main thread, one message at a
// time.

#pragma once

#include "platform/ipc/message.h"

namespace engine {

// Something that handles a family of messages.
class UtilityMessageHandler {
 public:
  virtual ~UtilityMessageHandler() = default;

  // Answers whether the message was one of the handler's, well-formed or not.
  virtual bool OnMessageReceived(const ipc::Message& message) = 0;
};

// Gets every message of the main process. One that it does not handle is
// logged and dropped.
class UtilityClient {
 public:
  virtual ~UtilityClient() = default;

  virtual bool OnMessageReceived(const ipc::Message& message) = 0;
};

class UtilityThread {
 public:
  // Null outside a utility process.
  static UtilityThread* Get();

  // Blocks until the message is written. False if the main process is gone.
  virtual bool Send(ipc::Message message) = 0;
  // The work is done: the process ends once the message in hand is handled.
  virtual void ReleaseProcess() = 0;

 protected:
  ~UtilityThread() = default;
};

}  // namespace engine
