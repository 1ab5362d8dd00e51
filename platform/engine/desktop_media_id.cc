/*
 * Converts capture ids to text and back; the text that is written ends in ":0", while any number
 * is accepted there.
 */
#include "platform/engine/desktop_media_id.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kScreen = "screen:";
constexpr std::string_view kWindow = "window:";

}  // namespace

std::optional<DesktopMediaId> DesktopMediaId::Parse(std::string_view text) {
  DesktopMediaId id;
  if (text.starts_with(kScreen)) {
    id.type = Type::kScreen;
    text.remove_prefix(kScreen.size());
  } else if (text.starts_with(kWindow)) {
    id.type = Type::kWindow;
    text.remove_prefix(kWindow.size());
  } else {
    return std::nullopt;
  }
  const char* const end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, id.id);
  // The last number stands for a kind of window that does not exist here.
  int unused;
  // In "window:4194310:0", `rest` stops at the second colon, and the last number must then reach
  // the end. "window:5:" needs the final test: with no digits to read, from_chars also stops at
  // `end`.
  if (error != std::errc() || rest == end || *rest != ':' ||
      std::from_chars(rest + 1, end, unused).ptr != end || rest + 1 == end)
    return std::nullopt;
  return id;
}

std::string DesktopMediaId::ToString() const {
  return std::string(type == Type::kScreen ? kScreen : kWindow) +
         std::to_string(id) + ":0";
}

}  // namespace engine
