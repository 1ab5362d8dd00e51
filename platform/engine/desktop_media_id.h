// Names a screen or a window to capture, as "screen:0:0" or "window:4194310:0".

#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DesktopMediaId {
  enum class Type { kScreen, kWindow };

  // The screen id of the whole desktop, all monitors together.
  static constexpr int64_t kFullDesktopScreenId = -1;

  // None for text in no other form than ToString's.
  static std::optional<DesktopMediaId> Parse(std::string_view text);
  std::string ToString() const;

  auto operator<=>(const DesktopMediaId&) const = default;

  Type type;
  int64_t id;
};

}  // namespace engine
