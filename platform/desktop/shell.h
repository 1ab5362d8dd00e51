// Hands files and URLs to the desktop's other programs. No command shell is
// involved, so a name is never more than one argument. For the main thread of
// any process; the calls block, but do not wait for a program to end.

#pragma once

#include <filesystem>
#include <string>

#include "platform/base/url.h"

namespace desktop {

enum class LaunchResult { kStarted, kNoHandler, kFailed };

// Starts the default handler of a file or folder, in `working_folder`.
LaunchResult LaunchFile(const std::filesystem::path& path,
                        const std::filesystem::path& working_folder);
// Starts the default handler of the URL's scheme.
LaunchResult LaunchUrl(const base::Url& url);

// Lets the user choose the program for a file, and returns at once.
void ShowOpenWithDialog(const std::filesystem::path& path,
                        const std::filesystem::path& working_folder);

struct RevealResult {
  // Whether a file manager answered within a few seconds.
  bool answered = false;
  // Empty unless it answered with an error.
  std::string error;
  int error_code = 0;
};

// Asks the file manager to show the folder of `path` with `path` selected.
RevealResult RevealInFileManager(const std::filesystem::path& path);

// Leaves the item alone, and answers false, if it cannot go to a trash folder.
bool MoveToTrash(const std::filesystem::path& path);

void RingBell();

}  // namespace desktop
