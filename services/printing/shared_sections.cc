/*
 * Keeps strings of bytes in a map keyed by renderer and handle, so a handle is good only together
 * with the id of the renderer that added it. Add stores a string and returns its handle, Take
 * moves it out once, and RemoveAll drops whatever a renderer left behind. All callers share one
 * instance.
 */
#include "services/printing/shared_sections.h"

#include <algorithm>
#include <limits>

namespace printing {
namespace {

// A renderer sends one document at a time; a few more cover requests that
// overlap. Bytes beyond this are refused rather than held.
constexpr size_t kMaxSectionsPerRenderer = 8;

}  // namespace

SharedSections& SharedSections::Get() {
  // Made on first use and never deleted, so it outlasts static objects that are destroyed at exit.
  static auto* sections = new SharedSections();
  return *sections;
}

SectionHandle SharedSections::Add(int render_process_id, std::string bytes) {
  const auto held = std::count_if(
      sections_.begin(), sections_.end(), [&](const auto& section) {
        return section.first.first == render_process_id;
      });
  if (bytes.empty() || size_t(held) >= kMaxSectionsPerRenderer) return 0;
  do {
    // After the largest int the count starts again at 1, which leaves 0 free to mean refusal. The
    // loop passes over handles the renderer still holds.
    last_handle_ =
        last_handle_ == std::numeric_limits<int>::max() ? 1 : last_handle_ + 1;
  } while (sections_.contains({render_process_id, last_handle_}));
  sections_.emplace(std::pair{render_process_id, last_handle_},
                    std::move(bytes));
  return last_handle_;
}

std::optional<std::string> SharedSections::Take(int render_process_id,
                                                SectionHandle handle,
                                                uint32_t size) {
  const auto found = sections_.find({render_process_id, handle});
  if (found == sections_.end()) return std::nullopt;
  std::string bytes = std::move(found->second);
  // Erased before the size is checked, so a failed request uses the section up too: asking for 100
  // bytes of an 80-byte section gives null, and the section is gone.
  sections_.erase(found);
  if (bytes.size() < size) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

void SharedSections::RemoveAll(int render_process_id) {
  std::erase_if(sections_, [&](const auto& section) {
    return section.first.first == render_process_id;
  });
}

}  // namespace printing
