// How often the owner of a clipboard has changed since the process first
// asked, as the server reports it. Any thread.

#pragma once

#include <cstdint>

#include "platform/desktop/clipboard.h"

namespace desktop {

// 0 without a display, and until the first change.
uint64_t GetClipboardSequenceNumber(ClipboardType type);

}  // namespace desktop
