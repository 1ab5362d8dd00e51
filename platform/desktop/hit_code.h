#pragma once

namespace desktop {

// What a point of a window is, to the pointer.
enum class HitCode {
  kClient,   // It belongs to the view there.
  kCaption,  // It drags the window.
  // These resize it.
  kLeft,
  kRight,
  kTop,
  kTopLeft,
  kTopRight,
  kBottom,
  kBottomLeft,
  kBottomRight,
  // The edge of a window that the user may not resize. It takes the press.
  kBorder,
};

}  // namespace desktop
