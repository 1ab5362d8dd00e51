// What an application may ask of the desktop's other programs. For the main
// thread of any process. A path that names nothing is ignored.

#pragma once

#include <filesystem>

#include "platform/base/url.h"

namespace platform_util {

// Only opens the folder if no file manager can select the item.
void ShowItemInFolder(const std::filesystem::path& path);

// Lets the user choose a program for a file that has none.
void OpenItem(const std::filesystem::path& path);

// Whether a handler was started.
bool OpenExternal(const base::Url& url);

// Whether the item was moved. It is never deleted for good.
bool MoveItemToTrash(const std::filesystem::path& path);

void Beep();

}  // namespace platform_util
