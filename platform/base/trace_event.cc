/*
 * Gathers trace events from any thread under one lock and hands them to a consumer in batches. The
 * first event of an empty batch sets a GLib timeout that flushes it. A scope adds its event only
 * when it ends, so an outer scope comes after the inner ones, despite its earlier start.
 */
#include "platform/base/trace_event.h"

#include <glib.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace base {
namespace {

constexpr int kBatchIntervalMs = 50;
// Reached only while the main thread is blocked.
constexpr size_t kMaxBatchSize = 100'000;
// A data: URL may be as long as its contents.
constexpr size_t kMaxDetailSize = 256;

struct State {
  std::mutex mutex;
  std::vector<TraceEvent> batch;
  TraceLog::Consumer consumer;
};

State& GetState() {
  // Never destroyed, so a thread that still traces during exit finds a live mutex.
  static auto* const state = new State;
  return *state;
}

TraceEvent NewEvent(TraceCategory category, std::string_view name,
                    std::string_view detail) {
  return {.category = static_cast<uint32_t>(category),
          .name = std::string(name),
          .detail = std::string(detail.substr(0, kMaxDetailSize)),
          .process_id = getpid(),
          .thread_id = gettid(),
          .start = g_get_monotonic_time(),
          .duration = TraceEvent::kInstant};
}

void Add(TraceEvent event) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  // Not a task, which would be an event that calls for the next batch.
  if (state.batch.empty()) {
    g_timeout_add_once(
        kBatchIntervalMs, [](gpointer) { TraceLog::Flush(); }, nullptr);
  }
  // A full batch keeps its earliest events and drops new ones until the next flush.
  if (state.batch.size() < kMaxBatchSize)
    state.batch.push_back(std::move(event));
}

}  // namespace

void TraceLog::Enable(TraceCategories categories, Consumer consumer) {
  GetState().consumer = std::move(consumer);
  enabled_ = categories;
}

void TraceLog::Flush() {
  State& state = GetState();
  std::unique_lock lock(state.mutex);
  std::vector<TraceEvent> batch = std::exchange(state.batch, {});
  // The consumer runs unlocked, because an event that it adds itself would take the same mutex
  // again.
  lock.unlock();
  if (!batch.empty()) state.consumer(std::move(batch));
}

void TraceScope::Begin(TraceCategory category, std::string_view name,
                       std::string_view detail) {
  event_ = std::make_unique<TraceEvent>(NewEvent(category, name, detail));
}

// Does not ask IsEnabled again: a scope that began while its category was on is recorded even if
// it has been turned off since.
void TraceScope::End() {
  event_->duration = g_get_monotonic_time() - event_->start;
  Add(std::move(*event_));
}

void TraceInstant(TraceCategory category, std::string_view name,
                  std::string_view detail) {
  if (TraceLog::IsEnabled(category)) Add(NewEvent(category, name, detail));
}

}  // namespace base
