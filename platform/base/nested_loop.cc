#include "platform/base/nested_loop.h"

#include <glib.h>

namespace base {

void NestedLoop::Run() {
  while (!quit_) g_main_context_iteration(nullptr, /*may_block=*/true);
}

void NestedLoop::Quit() { quit_ = true; }

}  // namespace base
