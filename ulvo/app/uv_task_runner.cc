#include "ulvo/app/uv_task_runner.h"

namespace ulvo {

void UvTaskRunner::Post(base::Task task) {
  auto owner = std::make_unique<UvHandle<uv_timer_t>>(uv_timer_init, loop_);
  uv_timer_t* const timer = owner->get();
  timer->data = this;
  const auto delay = std::chrono::floor<std::chrono::milliseconds>(task.delay);
  uv_timer_start(timer, OnTimeout, delay.count(), /*repeat=*/0);
  tasks_[timer] = {std::move(owner), std::move(task.closure)};
}

void UvTaskRunner::OnTimeout(uv_timer_t* timer) {
  static_cast<UvTaskRunner*>(timer->data)
      ->tasks_.extract(timer)
      .mapped()
      .closure();
}

}  // namespace ulvo
