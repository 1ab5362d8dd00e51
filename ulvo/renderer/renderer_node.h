// What the Node.js environments of a renderer have in common: V8 and libuv's
// loop. It is made on first use, on the main thread, and never destroyed.

#pragma once

#include "platform/base/timer.h"
#include "ulvo/common/api/ulvo_bindings.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/node_bindings.h"

namespace ulvo {

class RendererNode {
 public:
  static RendererNode& Get();

  v8::Isolate* isolate() const { return javascript_.isolate(); }

  // Gives a new context an environment, and runs the script library in it.
  void LoadEnvironment(v8::Local<v8::Context> context);
  // Ends its timers, sockets and workers. This runs libuv, so no script may be
  // on the stack.
  void FreeEnvironment(v8::Local<v8::Context> context);

 private:
  RendererNode();

  JavascriptEnvironment javascript_{/*has_main_context=*/false};
  NodeBindings node_bindings_{javascript_, /*is_browser=*/false};
  UlvoBindings ulvo_bindings_;
  base::Timer collection_timer_;
};

}  // namespace ulvo
