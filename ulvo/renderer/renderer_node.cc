#include "ulvo/renderer/renderer_node.h"

#include <pthread.h>

#include "ulvo/common/bootstrap.h"

namespace ulvo {
namespace {

// Long enough not to hold up the load of the next document.
constexpr std::chrono::milliseconds kCollectionDelay(500);

// V8 would allow itself a megabyte below where it was started, but the page's
// engine shares the stack and may call from far deeper than that.
void ExtendStackLimit(v8::Isolate* isolate) {
  constexpr size_t kMaxUsage = 6 << 20;
  constexpr size_t kReserve = 512 << 10;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* lowest = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &lowest, &size);
  pthread_attr_destroy(&attributes);
  const uintptr_t base = reinterpret_cast<uintptr_t>(lowest) + size;
  isolate->SetStackLimit(base - std::min(size - kReserve, kMaxUsage));
}

}  // namespace

RendererNode& RendererNode::Get() {
  static RendererNode* const instance = [] {
    NodeBindings::Initialize();
    return new RendererNode;
  }();
  return *instance;
}

RendererNode::RendererNode() {
  ExtendStackLimit(isolate());
  node_bindings_.RunMessageLoop();
}

void RendererNode::LoadEnvironment(v8::Local<v8::Context> context) {
  const v8::Context::Scope scope(context);
  node_bindings_.CreateEnvironment(context);
  ulvo_bindings_.BindTo(isolate(), GetProcessObject(context));
  node_bindings_.LoadEnvironment(context);
}

void RendererNode::FreeEnvironment(v8::Local<v8::Context> context) {
  node::FreeEnvironment(node::GetCurrentEnvironment(context));
  isolate()->ContextDisposedNotification();
  // Until V8 has collected what it holds of the old document, that stays too.
  collection_timer_.Start(kCollectionDelay,
                          [this] { isolate()->LowMemoryNotification(); });
}

}  // namespace ulvo
