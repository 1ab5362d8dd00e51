// Points, sizes and rectangles, in device-independent pixels unless a
// declaration says otherwise.

#pragma once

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

}  // namespace base
