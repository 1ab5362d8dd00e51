/*
 * Tells renderers which categories to trace and hands their events to the TracingController. Live
 * tracers register in one set, which SynchronizeAll walks; each request queues a barrier, and the
 * renderer's answer pops it.
 */
#include "platform/engine/internal/renderer_tracer.h"

#include <set>

#include "platform/base/browser_threads.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/tracing_controller.h"

namespace engine {
namespace {

std::set<RendererTracer*> g_tracers;

}  // namespace

RendererTracer::RendererTracer(ipc::Channel& channel) : channel_(channel) {
  g_tracers.insert(this);
  // Nobody waits for this answer, but its null barrier keeps the queue in step with the answers.
  if (TracingController::Get().GetEnabledCategories()) Synchronize(nullptr);
}

RendererTracer::~RendererTracer() { g_tracers.erase(this); }

void RendererTracer::SynchronizeAll(base::Closure done) {
  // The deleter runs even for a null pointer, once the last copy is gone: after every answer, upon
  // the destruction of tracers that still owe one, or on return if there are none.
  const Barrier barrier(nullptr, [done = std::move(done)](void*) {
    base::UiThread()->PostTask(done);
  });
  for (RendererTracer* tracer : g_tracers) tracer->Synchronize(barrier);
}

bool RendererTracer::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_TraceEvents::Dispatch(
             message,
             [](const auto& events) {
               TracingController::Get().AddEvents(events);
             }) ||
         RendererHostMsg_DidSetTracing::Dispatch(message, [this] {
           if (!barriers_.empty()) barriers_.pop();
         });
}

void RendererTracer::Synchronize(Barrier barrier) {
  barriers_.push(std::move(barrier));
  channel_.Send(RendererMsg_SetTracing::Create(
      TracingController::Get().GetEnabledCategories()));
}

}  // namespace engine
