#include "ulvo/browser/ui/app_commands.h"

#include <iterator>

namespace ulvo {

std::string_view AppCommandName(int command) {
  // Numbered from 1.
  static constexpr std::string_view kNames[] = {
      "browser-backward",
      "browser-forward",
      "browser-refresh",
      "browser-stop",
      "browser-search",
      "browser-favorites",
      "browser-home",
      "volume-mute",
      "volume-down",
      "volume-up",
      "media-nexttrack",
      "media-previoustrack",
      "media-stop",
      "media-play_pause",
      "launch-mail",
      "launch-media-select",
      "launch-app1",
      "launch-app2",
      "bass-down",
      "bass-boost",
      "bass-up",
      "treble-down",
      "treble-up",
      "microphone-volume-mute",
      "microphone-volume-down",
      "microphone-volume-up",
      "help",
      "find",
      "new",
      "open",
      "close",
      "save",
      "print",
      "undo",
      "redo",
      "copy",
      "cut",
      "paste",
      "reply-to-mail",
      "forward-mail",
      "send-mail",
      "spell-check",
      "dictate-or-command-control-toggle",
      "mic-on-off-toggle",
      "correction-list",
      "media-play",
      "media-pause",
      "media-record",
      "media-fast-forward",
      "media-rewind",
      "media-channel-up",
      "media-channel-down",
      "delete"};
  if (command < 1 || command > std::ssize(kNames)) return "unknown";
  return kNames[command - 1];
}

}  // namespace ulvo
