// The events of one recording, as far as its configuration lets them in.

#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "platform/base/trace_event.h"

namespace engine {

// Both are lists with commas between their words. Unknown words are ignored.
struct TraceConfig {
  // Patterns with * and ?, of categories to include or, after "-", to exclude.
  // With none to include, all are.
  std::string category_filter;
  std::string options;
};

class TraceBuffer {
 public:
  explicit TraceBuffer(const TraceConfig& config);

  base::TraceCategories categories() const { return categories_; }
  size_t size() const { return events_.size(); }
  size_t capacity() const { return capacity_; }

  void Add(const base::TraceEvent& event);

  // In the trace-event format, which trace viewers read. It blocks.
  bool WriteTo(const std::filesystem::path& file) const;

 private:
  base::TraceCategories categories_ = 0;
  size_t capacity_;
  // Whether a full buffer drops its oldest event rather than the new one.
  bool is_ring_ = false;
  bool keeps_details_ = true;
  std::deque<base::TraceEvent> events_;
};

}  // namespace engine
