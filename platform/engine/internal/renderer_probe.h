// Finds out whether a page's renderer hangs, by asking it something.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/timer.h"

namespace engine {

class RendererProbe {
 public:
  // `on_answer` ends every check, even after `on_hang`. The end of the renderer
  // counts as an answer.
  RendererProbe(WebKitWebView* view, base::Closure on_hang,
                base::Closure on_answer);

  // Does nothing while a check is under way.
  void Check();
  void Cancel();

 private:
  void Ask();
  void Wait(int steps);
  void OnAnswer();

  WebKitWebView* const view_;
  const base::Closure on_hang_;
  const base::Closure on_answer_;
  bool is_checking_ = false;
  base::Timer timer_;
  base::WeakPtrFactory<RendererProbe> weak_factory_{this};
};

}  // namespace engine
