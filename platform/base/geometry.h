// Points, sizes and rectangles, in device-independent pixels unless a
// declaration says otherwise.

#pragma once

#include <algorithm>
#include <cstdint>

namespace base {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  bool IsEmpty() const { return size().IsEmpty(); }
  bool operator==(const Rect&) const = default;
};

// Empty if the two do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int64_t right =
      std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom =
      std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  if (right <= x || bottom <= y) return {};
  return {x, y, static_cast<int>(right - x), static_cast<int>(bottom - y)};
}

}  // namespace base
