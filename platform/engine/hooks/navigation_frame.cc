#include "platform/engine/hooks/navigation_frame.h"

namespace engine::hooks {
namespace {

// The leading members of WebKit's classes of these names in its namespace API.
struct Object {
  void* vtable;
  uintptr_t reference_count;
};

struct FrameInfo : Object {
  bool is_main_frame;
};

struct NavigationAction : Object {
  const FrameInfo* source_frame;
  const FrameInfo* target_frame;  // Null if the target is a new window.
};

}  // namespace

bool NavigatesMainFrame(WebKitNavigationAction* action) {
  // The public type starts with a reference to the private one.
  const FrameInfo* frame =
      (*reinterpret_cast<NavigationAction**>(action))->target_frame;
  return frame && frame->is_main_frame;
}

}  // namespace engine::hooks
