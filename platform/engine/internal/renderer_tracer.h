// The main process's end of tracing in one renderer, for as long as the channel
// to it exists. UI thread only.

#pragma once

#include <memory>
#include <queue>

#include "platform/base/task_runner.h"
#include "platform/ipc/channel.h"

namespace engine {

class RendererTracer {
 public:
  explicit RendererTracer(ipc::Channel& channel);
  RendererTracer(const RendererTracer&) = delete;
  ~RendererTracer();

  // Tells every renderer what to trace. Posts `done` once each has sent the
  // events that it had, or has gone.
  static void SynchronizeAll(base::Closure done);

  // Answers whether the message is one of tracing.
  bool OnMessage(const ipc::Message& message);

 private:
  // Released by all who hold it, it does what was waiting for them.
  using Barrier = std::shared_ptr<void>;

  void Synchronize(Barrier barrier);

  ipc::Channel& channel_;
  // One for each answer that is still to come.
  std::queue<Barrier> barriers_;
};

}  // namespace engine
