// Conversions between the units that printing uses: device dots at a dpi, CSS
// pixels at 96 to the inch, points at 72 to the inch.

#pragma once

namespace print {

inline constexpr int kPixelsPerInch = 96;
inline constexpr int kPointsPerInch = 72;

// `value` in `old_unit`s to the inch, in `new_unit`s to the inch, rounded half
// away from zero. Units must be positive.
constexpr int ConvertUnit(int value, int old_unit, int new_unit) {
  // Wide, so that a large page at a high dpi does not overflow on the way.
  const long long scaled = static_cast<long long>(value) * new_unit;
  return static_cast<int>(value >= 0 ? (scaled + old_unit / 2) / old_unit
                                     : (scaled - old_unit / 2) / old_unit);
}

constexpr double ConvertUnitDouble(double value, double old_unit,
                                   double new_unit) {
  return value * new_unit / old_unit;
}

}  // namespace print
