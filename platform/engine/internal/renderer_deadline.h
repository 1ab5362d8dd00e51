// The time that a renderer has to answer before it counts as hung. It passes in
// steps, so that a main process that was too busy to read the answer does not
// blame the renderer.

#pragma once

#include "platform/base/timer.h"

namespace engine {

class RendererDeadline {
 public:
  void Start(base::Closure on_missed) { Wait(kSteps, std::move(on_missed)); }
  void Stop() { timer_.Stop(); }
  bool IsRunning() const { return timer_.IsRunning(); }

 private:
  static constexpr std::chrono::milliseconds kStep{500};
  static constexpr int kSteps = 6;

  void Wait(int steps, base::Closure on_missed) {
    timer_.Start(kStep, [=, this] {
      steps > 1 ? Wait(steps - 1, on_missed) : on_missed();
    });
  }

  base::Timer timer_;
};

}  // namespace engine
