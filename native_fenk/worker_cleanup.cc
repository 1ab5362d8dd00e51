#include "native_fenk/worker_cleanup.h"

#include <node.h>
#include <uv.h>

namespace fenk::internal {

WorkerCleanup* WorkerCleanup::ForCurrentThread(v8::Isolate* isolate) {
  if (node::GetCurrentEventLoop(isolate) == uv_default_loop() ||
      !isolate->InContext() ||
      !node::GetCurrentEnvironment(isolate->GetCurrentContext()))
    return nullptr;
  // A worker's isolate lives on its own thread alone.
  thread_local WorkerCleanup* current = nullptr;
  if (!current) {
    current = new WorkerCleanup(&current);
    node::AddEnvironmentCleanupHook(isolate, FreeAll, current);
  }
  return current;
}

void WorkerCleanup::FreeAll(void* data) {
  auto* const self = static_cast<WorkerCleanup*>(data);
  *self->slot_ = nullptr;
  // One at a time, since freeing one may free or remove others.
  while (!self->entries_.empty()) {
    const auto [entry, free] = *self->entries_.begin();
    self->entries_.erase(self->entries_.begin());
    free(entry);
  }
  delete self;
}

}  // namespace fenk::internal
