/*
 * Converts colours between bytes and GDK's fractions of 0 to 1.
 */
#pragma once

#include <gdk/gdk.h>

#include <cmath>

#include "platform/base/color.h"

namespace base {

inline GdkRGBA ToGdkRgba(Rgb color) {
  return {color.red / 255.0, color.green / 255.0, color.blue / 255.0, 1};
}

// Drops the alpha.
inline Rgb RgbFromGdk(const GdkRGBA& color) {
  const auto byte = [](double part) -> uint8_t {
    // Rounds, since truncating could turn a byte that went through ToGdkRgba into the one below.
    return std::lround(part * 255);
  };
  return {byte(color.red), byte(color.green), byte(color.blue)};
}

}  // namespace base
