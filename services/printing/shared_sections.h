// Bytes that renderers handed to the main process with
// PrintHostMsg_DuplicateSection, each kept under a handle until it is taken or
// the renderer's channel goes. UI thread.

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "services/printing/print_messages.h"

namespace printing {

class SharedSections {
 public:
  static SharedSections& Get();

  // 0 if the renderer holds too much already.
  SectionHandle Add(int render_process_id, std::string bytes);
  // The first `size` bytes of the section, which is gone afterwards; null if
  // the renderer has no such section or it is shorter than `size`.
  std::optional<std::string> Take(int render_process_id, SectionHandle handle,
                                  uint32_t size);
  void RemoveAll(int render_process_id);

 private:
  SharedSections() = default;

  SectionHandle last_handle_ = 0;
  std::map<std::pair<int, SectionHandle>, std::string> sections_;
};

}  // namespace printing
