// Takes pictures of the desktop. A capturer blocks, and may be used on any one
// thread at a time.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/bitmap.h"

namespace desktop {

class Capturer {
 public:
  struct Source {
    int64_t id;
    // Empty for a screen.
    std::string title;
  };

  // Each monitor, by its place in the list. There is also the whole desktop.
  static constexpr int64_t kWholeDesktop = -1;
  static std::unique_ptr<Capturer> ForScreens();
  // Those that a task bar would show, from the top down.
  static std::unique_ptr<Capturer> ForWindows();

  virtual ~Capturer() = default;

  virtual std::vector<Source> ListSources() = 0;
  // Opaque; empty if the source has vanished or is minimised.
  virtual base::Bitmap Capture(int64_t id) = 0;
};

}  // namespace desktop
