// Events for the trace of this process. Any thread may add them. While their
// category is off, they cost one load and one branch.
//
//   const TraceScope trace(TraceCategory::kScript, "ExecuteScript");
//   TraceInstant(TraceCategory::kLoading, "DidCommitLoad", url);

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace base {

// In the order of their names, which ascend.
enum class TraceCategory { kIpc, kLoading, kScript, kToplevel };
inline constexpr const char* kTraceCategoryNames[] = {"ipc", "loading",
                                                      "script", "toplevel"};

// A set of categories, with one bit for each.
using TraceCategories = uint32_t;

struct TraceEvent {
  static constexpr int64_t kInstant = -1;

  // An index of kTraceCategoryNames.
  uint32_t category;
  std::string name;
  std::string detail;
  int32_t process_id;
  int32_t thread_id;
  // In microseconds, on a clock that all processes share.
  int64_t start;
  int64_t duration;

  static constexpr std::tuple kFields{
      &TraceEvent::category,   &TraceEvent::name,      &TraceEvent::detail,
      &TraceEvent::process_id, &TraceEvent::thread_id, &TraceEvent::start,
      &TraceEvent::duration};
};

// Collects the events of all threads and hands them on in batches.
class TraceLog {
 public:
  using Consumer = std::function<void(std::vector<TraceEvent>)>;

  static bool IsEnabled(TraceCategory category) {
    return enabled_.load(std::memory_order_relaxed) >>
               static_cast<int>(category) &
           1;
  }

  // These two are for the main thread, which is where `consumer` is called:
  // soon after an event, and by Flush.
  static void Enable(TraceCategories categories, Consumer consumer);
  static void Flush();

 private:
  static inline std::atomic<TraceCategories> enabled_ = 0;
};

// An event that lasts as long as this object.
class TraceScope {
 public:
  TraceScope(TraceCategory category, std::string_view name,
             std::string_view detail = {}) {
    if (TraceLog::IsEnabled(category)) Begin(category, name, detail);
  }
  ~TraceScope() {
    if (event_) End();
  }

 private:
  void Begin(TraceCategory category, std::string_view name,
             std::string_view detail);
  void End();

  std::unique_ptr<TraceEvent> event_;
};

void TraceInstant(TraceCategory category, std::string_view name,
                  std::string_view detail = {});

}  // namespace base
