/*
 * Turns a recording's configuration into a category mask, a capacity and a policy for a full
 * buffer, then keeps the events that pass and writes them out as JSON. The constructor settles the
 * rules once, and Add applies them to each event in order of arrival. WriteTo leaves the buffer as
 * it is, so it can be written more than once.
 */
#include "platform/engine/trace_buffer.h"

#include <glib.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/base/strings.h"
#include "platform/base/value.h"

namespace engine {
namespace {

constexpr size_t kCapacity = 100'000;
constexpr size_t kLargeCapacity = 1'000'000;

base::TraceCategories Match(const char* pattern) {
  base::TraceCategories matches = 0;
  for (int bit = 0; const char* name : base::kTraceCategoryNames)
    matches |= g_pattern_match_simple(pattern, name) << bit++;
  return matches;
}

// Exclusions win wherever they stand in the list. With only "-a*" nothing is included by name, so
// all categories count except those starting with "a". A word that matches nothing still counts as
// an inclusion, and then no category is let in, which is why an optional is used rather than 0.
base::TraceCategories ParseCategoryFilter(const std::string& filter) {
  std::optional<base::TraceCategories> included;
  base::TraceCategories excluded = 0;
  for (const std::string& word : base::SplitString(filter, ',')) {
    if (word.starts_with('-')) {
      excluded |= Match(word.c_str() + 1);
    } else {
      included = included.value_or(0) | Match(word.c_str());
    }
  }
  return included.value_or(Match("*")) & ~excluded;
}

base::Value ToValue(const base::TraceEvent& event) {
  base::Value value = {{"cat", base::kTraceCategoryNames[event.category]},
                       {"name", event.name},
                       {"pid", event.process_id},
                       {"tid", event.thread_id},
                       {"ts", event.start},
                       {"args", base::Value::object()}};
  if (event.duration == base::TraceEvent::kInstant) {
    value.update({{"ph", "i"}, {"s", "t"}});
  } else {
    value.update({{"ph", "X"}, {"dur", event.duration}});
  }
  if (!event.detail.empty()) value["args"]["detail"] = event.detail;
  return value;
}

base::Value NameProcess(pid_t id) {
  return {{"cat", "__metadata"},
          {"name", "process_name"},
          {"ph", "M"},
          {"pid", id},
          {"tid", id},
          {"ts", 0},
          {"args", {{"name", id == getpid() ? "Browser" : "Renderer"}}}};
}

}  // namespace

TraceBuffer::TraceBuffer(const TraceConfig& config)
    : categories_(ParseCategoryFilter(config.category_filter)),
      capacity_(kCapacity) {
  for (const std::string& word : base::SplitString(config.options, ',')) {
    if (word.starts_with("record-")) {
      // Each "record-" word sets both values anew, so the last one decides:
      // "record-as-much-as-possible,record-continuously" gives a ring of 100,000 events.
      is_ring_ = word == "record-continuously";
      capacity_ =
          word == "record-as-much-as-possible" ? kLargeCapacity : kCapacity;
    }
    if (word == "enable-argument-filter") keeps_details_ = false;
  }
}

void TraceBuffer::Add(const base::TraceEvent& event) {
  // The category is a bit number here, so it has to be checked against the known categories before
  // the call.
  if (!(categories_ >> event.category & 1)) return;
  if (size() == capacity_) {
    if (!is_ring_) return;
    events_.pop_front();
  }
  events_.push_back(event);
  if (!keeps_details_) events_.back().detail.clear();
}

bool TraceBuffer::WriteTo(const std::filesystem::path& file) const {
  std::ofstream out(file);
  // The first value follows a bare line break and later ones a comma, so the array has no trailing
  // comma, which JSON forbids.
  const char* separator = "\n";
  const auto write = [&](const base::Value& value) {
    out << std::exchange(separator, ",\n")
        << value.dump(-1, ' ', /*ensure_ascii=*/false,
                      base::Value::error_handler_t::replace);
  };

  out << R"({"traceEvents": [)";
  std::set<pid_t> processes;
  for (const base::TraceEvent& event : events_) {
    // The name of a process is written once, just before its first event.
    if (processes.insert(event.process_id).second)
      write(NameProcess(event.process_id));
    write(ToValue(event));
  }
  out << "\n]}\n";
  // Closing flushes what is still buffered, so that the result below also covers a failure of the
  // last write.
  out.close();
  return out.good();
}

}  // namespace engine
