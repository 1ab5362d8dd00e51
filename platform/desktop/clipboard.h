// The desktop's two clipboards, as bytes under X target names such as
// "UTF8_STRING" or "image/png". For the main thread of any process. The calls
// block without running other work; an owner that does not answer within a few
// seconds, or a missing display, reads as an empty clipboard.
//
// The X selections themselves (desktop::). platform/engine/clipboard.h is the
// clipboard that script sees, which goes through the main process.

#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace desktop {

enum class ClipboardType {
  // Copy and paste.
  kStandard,
  // The selected text, which the middle button pastes.
  kSelection,
};

struct ClipboardItem {
  std::string target;
  std::string data;

  static constexpr std::tuple kFields{&ClipboardItem::target,
                                      &ClipboardItem::data};
};

using ClipboardItems = std::vector<ClipboardItem>;

// Those of `targets` that are on the clipboard, in their order.
std::vector<std::string> FindClipboardTargets(
    ClipboardType type, const std::vector<std::string>& targets);

// The first of `targets` that is on the clipboard.
std::optional<ClipboardItem> ReadClipboard(
    ClipboardType type, const std::vector<std::string>& targets);

// Replaces everything in one change. The items last until they are replaced or
// this process ends.
void WriteClipboard(ClipboardType type, ClipboardItems items);

}  // namespace desktop
