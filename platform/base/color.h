#pragma once

#include <cstdint>

namespace base {

// An opaque colour.
struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

}  // namespace base
