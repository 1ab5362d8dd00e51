// A rectangle of pixels. It never changes, so copies share their pixels and may
// go to any thread. Nothing here needs a display.

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/geometry.h"

namespace base {

class Bitmap {
 public:
  // Red, green, blue and alpha, not premultiplied.
  static constexpr size_t kBytesPerPixel = 4;

  Bitmap() = default;
  // `pixels` holds the rows from the top, without padding. The bitmap is empty
  // if their amount does not fit `size`.
  Bitmap(Size size, std::vector<uint8_t> pixels);

  bool IsEmpty() const { return !pixels_; }
  // In pixels.
  Size size() const { return size_; }
  std::span<const uint8_t> pixels() const;

  // Stretched or shrunk smoothly to exactly `size`.
  Bitmap Resized(Size size) const;

 private:
  Size size_;
  std::shared_ptr<const std::vector<uint8_t>> pixels_;
};

}  // namespace base
