// Input that script makes up for a page, as Page::SendInputEvent delivers it.
// The numbers of types, modifiers and buttons are those that scripts know.

#pragma once

#include <string>

namespace engine {

struct InputEvent {
  enum Type {
    kUndefined = -1,
    kMouseDown = 0,
    kMouseUp = 1,
    kMouseMove = 2,
    kMouseEnter = 3,
    kMouseLeave = 4,
    kContextMenu = 5,
    kMouseWheel = 6,
    kRawKeyDown = 7,
    kKeyDown = 8,
    kKeyUp = 9,
    kChar = 10,
    kTouchStart = 28,
    kTouchMove = 29,
    kTouchEnd = 30,
    kTouchCancel = 31,
  };

  enum Modifiers {
    kShiftKey = 1 << 0,
    kControlKey = 1 << 1,
    kAltKey = 1 << 2,
    kMetaKey = 1 << 3,
    kIsKeyPad = 1 << 4,
    kIsAutoRepeat = 1 << 5,
    kLeftButtonDown = 1 << 6,
    kMiddleButtonDown = 1 << 7,
    kRightButtonDown = 1 << 8,
    kCapsLockOn = 1 << 9,
    kNumLockOn = 1 << 10,
    kIsLeft = 1 << 11,
    kIsRight = 1 << 12,
  };

  static bool IsMouseType(int type) {
    return type >= kMouseDown && type <= kContextMenu;
  }
  static bool IsKeyboardType(int type) {
    return type >= kRawKeyDown && type <= kChar;
  }

  int type = kUndefined;
  int modifiers = 0;
};

struct MouseEvent : InputEvent {
  enum Button { kNoButton = -1, kLeft, kMiddle, kRight };

  int button = kNoButton;
  // In the view, and on the screen.
  int x = 0;
  int y = 0;
  int global_x = 0;
  int global_y = 0;
  // WebKit works these out itself, as it does the acceleration, precision and
  // scrolling of a wheel.
  int movement_x = 0;
  int movement_y = 0;
  int click_count = 0;
};

struct MouseWheelEvent : MouseEvent {
  // In pixels; positive towards the start of the document.
  float delta_x = 0;
  float delta_y = 0;
  float wheel_ticks_x = 0;
  float wheel_ticks_y = 0;
  float acceleration_ratio_x = 1;
  float acceleration_ratio_y = 1;
  bool has_precise_scrolling_deltas = false;
  bool can_scroll = true;
};

struct KeyboardEvent : InputEvent {
  // A virtual-key code, 0 for none.
  int key_code = 0;
  // What the key types, and what it would type without modifiers: one
  // character or none.
  std::u16string text;
  std::u16string unmodified_text;
  // What the page does not take stays with it, rather than going on to the
  // window's menu.
  bool skip_in_browser = false;
};

}  // namespace engine
