// The names and versions that Vantorin reports.

#pragma once

namespace ulvo {

inline constexpr char kProductName[] = "Vantorin";
inline constexpr char kProductVersion[] = "0.35.4";

// The browser version that pages and scripts see, for their feature checks.
inline constexpr char kChromeVersion[] = "47.0.2526.73";

}  // namespace ulvo
