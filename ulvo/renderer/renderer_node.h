// What the Node.js environments of a renderer have in common: V8 and libuv's
// loop. It is made on first use, or ahead of it, and never destroyed.

#pragma once

#include "platform/base/timer.h"
#include "ulvo/common/api/ulvo_bindings.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/node_bindings.h"

namespace ulvo {

class RendererNode {
 public:
  // For a renderer whose first document is sure to have Node.js: starts it on
  // a thread of its own, with that document's context and environment, while
  // the page engine starts and the page loads. Called once at most, before
  // the first Get.
  static void StartAhead();
  // On the main thread. Waits for the start begun ahead, if there was one.
  static RendererNode& Get();

  v8::Isolate* isolate() const { return javascript_.isolate(); }

  // A document's context, with its environment: the first is the one made
  // ahead, if it was.
  v8::Local<v8::Context> CreateContext();
  // Runs the script library in it.
  void LoadEnvironment(v8::Local<v8::Context> context);
  // Ends its timers, sockets and workers. This runs libuv, so no script may be
  // on the stack.
  void FreeEnvironment(v8::Local<v8::Context> context);

 private:
  RendererNode() = default;

  v8::Local<v8::Context> NewContext();
  // What may only happen on the main thread.
  void Run();

  JavascriptEnvironment javascript_{/*has_main_context=*/false};
  NodeBindings node_bindings_{javascript_, /*is_browser=*/false};
  UlvoBindings ulvo_bindings_;
  base::Timer collection_timer_;
  v8::Global<v8::Context> made_ahead_;
};

}  // namespace ulvo
