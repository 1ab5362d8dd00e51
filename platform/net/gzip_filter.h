// Decodes a gzip stream piece by piece. One thread at a time.

#pragma once

#include <optional>
#include <string>

#include "platform/base/glib_ptr.h"

namespace net {

class GzipFilter {
 public:
  GzipFilter();

  void AddInput(std::string_view data) { input_.append(data); }

  // Up to `max` decoded bytes. Empty if the stream needs more input or has
  // ended; none if it is damaged.
  std::optional<std::string> TakeOutput(size_t max);

  bool has_ended() const { return ended_; }

 private:
  const base::GObjectPtr<void> converter_;
  std::string input_;
  bool ended_ = false;
};

}  // namespace net
