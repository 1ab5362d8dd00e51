// Embeds Node.js in the main process or a renderer: makes its environments, and
// merges libuv's loop into the message loop of the main thread.
//
// A poll thread waits for libuv to have work and then posts one libuv step to
// the main thread. The two take turns, so they never use libuv at once and
// nothing wakes up while the application is idle.

#pragma once

#include <node.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/base/message_loop.h"
#include "platform/base/weak_ptr.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/uv_handle.h"

namespace ulvo {

class NodeBindings {
 public:
  // Initialises Node.js for embedding. Precedes the JavascriptEnvironment.
  // Only the build's compiler of the built-in modules' code goes without
  // bootstrap.js, which needs the modules of the executable's libraries.
  static void Initialize(bool with_bootstrap = true);

  NodeBindings(const JavascriptEnvironment& javascript, bool is_browser);
  ~NodeBindings();

  // An environment whose main script is the script library's "init.js".
  node::Environment* CreateEnvironment(v8::Local<v8::Context> context);
  // Runs that script, then emits "loaded" on `process`.
  void LoadEnvironment(v8::Local<v8::Context> context);

  // Starts the poll thread and runs the first step. The current thread must
  // have its message loop by now.
  void RunMessageLoop();

 private:
  const char* process_type() const {
    return is_browser_ ? "browser" : "renderer";
  }

  void UvRunOnce();
  void WakeupEmbedThreadIfDueEarlier();

  // On the poll thread.
  void EmbedThreadRunner(base::TaskRunner& main_thread,
                         const base::Closure& step);

  const JavascriptEnvironment& javascript_;
  const bool is_browser_;
  uv_loop_t* const uv_loop_ = uv_default_loop();

  // Keeps libuv's loop alive, and interrupts the wait of the poll thread.
  UvHandle<uv_async_t> dummy_uv_handle_;
  // Holds the poll thread back until the main thread has finished a step.
  uv_sem_t embed_sem_;
  // How long the poll thread may wait; written before the semaphore is posted.
  int poll_timeout_ms_ = 0;
  // When that wait ends, in libuv's time; nothing if a step is on its way.
  std::optional<uint64_t> poll_deadline_;
  std::atomic<bool> embed_closed_ = false;
  std::thread embed_thread_;

  base::WeakPtrFactory<NodeBindings> weak_factory_{this};
};

}  // namespace ulvo
