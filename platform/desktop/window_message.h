// What happens to a window, as the numbered messages that scripts can hook.

#pragma once

#include <cstdint>

namespace desktop {

struct WindowMessage {
  enum Number : uint32_t {
    kMove = 0x003,
    kSize = 0x005,
    kActivate = 0x006,
    kClose = 0x010,
    kKeyDown = 0x100,
    kKeyUp = 0x101,
    kSystemKeyDown = 0x104,
    kSystemKeyUp = 0x105,
    kCommand = 0x111,
    kMouseMove = 0x200,
    // Each of these four is followed by the number for the release.
    kLeftButtonDown = 0x201,
    kRightButtonDown = 0x204,
    kMiddleButtonDown = 0x207,
    kExtraButtonDown = 0x20B,
    kMouseWheel = 0x20A,
    kAppCommand = 0x319,
  };

  // A parameter often holds two numbers of 16 bits.
  static constexpr uint32_t Pack(int low, int high) {
    return static_cast<uint16_t>(low) | static_cast<uint32_t>(high) << 16;
  }
  static constexpr int Low(uint32_t parameter) { return parameter & 0xFFFF; }
  static constexpr int High(uint32_t parameter) { return parameter >> 16; }

  uint32_t number = 0;
  uint32_t w_param = 0;
  uint32_t l_param = 0;
};

}  // namespace desktop
