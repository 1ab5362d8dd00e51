#include "platform/engine/internal/renderer_probe.h"

#include <utility>

#include "platform/base/internal/async.h"

namespace engine {
namespace {

// The renderer's time passes in steps, so that a main process that was too busy
// to read the answer does not blame it.
constexpr std::chrono::milliseconds kStep{250};
constexpr int kStepsUntilHang = 12;

}  // namespace

RendererProbe::RendererProbe(WebKitWebView* view, base::Closure on_hang,
                             base::Closure on_answer)
    : view_(view),
      on_hang_(std::move(on_hang)),
      on_answer_(std::move(on_answer)) {}

void RendererProbe::Check() {
  // What has prompted the check goes first, since it may be what hangs.
  if (!std::exchange(is_checking_, true))
    timer_.Start(kStep, [this] { Ask(); });
}

void RendererProbe::Cancel() {
  is_checking_ = false;
  timer_.Stop();
  weak_factory_.InvalidateWeakPtrs();
}

void RendererProbe::Ask() {
  Wait(kStepsUntilHang);
  // A question that needs the renderer's main thread, but runs no script.
  base::CallAsync(webkit_web_view_can_execute_editing_command, view_,
                  WEBKIT_EDITING_COMMAND_UNDO, nullptr)(
      [on_answer = weak_factory_.Bind(&RendererProbe::OnAnswer)](
          GAsyncResult*) { on_answer(); });
}

void RendererProbe::Wait(int steps) {
  timer_.Start(kStep, steps > 1 ? [=, this] { Wait(steps - 1); } : on_hang_);
}

void RendererProbe::OnAnswer() {
  Cancel();
  base::Closure{on_answer_}();  // A copy, since it may destroy this.
}

}  // namespace engine
