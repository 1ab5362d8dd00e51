#include "ulvo/renderer/renderer_node.h"

#include <pthread.h>

#include <future>

#include "platform/base/logging.h"
#include "ulvo/common/bootstrap.h"

namespace ulvo {
namespace {

// Long enough not to hold up the load of the next document.
constexpr std::chrono::milliseconds kCollectionDelay(500);

// The start begun ahead; never destroyed, as a process may end before its
// first document.
std::future<RendererNode*>* g_ahead = nullptr;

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

void RendererNode::StartAhead() {
  CHECK(!g_ahead);
  // Until Get, only the thread that this starts touches libuv's loop and the
  // script engine: the poll thread starts there, on the main thread.
  g_ahead = new std::future<RendererNode*>(std::async(std::launch::async, [] {
    NodeBindings::Initialize();
    auto* const node = new RendererNode;
    {
      const v8::HandleScope scope(node->isolate());
      node->made_ahead_.Reset(node->isolate(), node->NewContext());
    }
    node->javascript_.Release();
    return node;
  }));
}

RendererNode& RendererNode::Get() {
  static RendererNode* const instance = [] {
    RendererNode* node = nullptr;
    if (g_ahead) {
      node = g_ahead->get();
      node->javascript_.TakeOver();
    } else {
      NodeBindings::Initialize();
      node = new RendererNode;
    }
    node->Run();
    return node;
  }();
  return *instance;
}

void RendererNode::Run() {
  ExtendStackLimit(isolate());
  node_bindings_.RunMessageLoop();
}

v8::Local<v8::Context> RendererNode::NewContext() {
  const auto context = node::NewContext(isolate());
  if (context.IsEmpty()) return context;
  const v8::Context::Scope scope(context);
  node_bindings_.CreateEnvironment(context);
  return context;
}

v8::Local<v8::Context> RendererNode::CreateContext() {
  if (made_ahead_.IsEmpty()) return NewContext();
  const auto context = made_ahead_.Get(isolate());
  made_ahead_.Reset();
  return context;
}

void RendererNode::LoadEnvironment(v8::Local<v8::Context> context) {
  const v8::Context::Scope scope(context);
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
