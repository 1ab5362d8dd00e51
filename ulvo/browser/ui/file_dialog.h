// The dialogs that ask for files to open and for where to save. Cancelling, and
// anything that fails, answers nothing. modal_dialog.h tells how they treat
// their parent.
//
// The runtime's; platform/desktop/file_dialog.h is the platform's GTK dialog
// (desktop::FileDialog) that these show.

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ulvo {
class NativeWindow;
}

namespace file_dialog {

using Path = std::filesystem::path;
using Paths = std::vector<Path>;

struct Filter {
  std::string name;
  // Without a dot; "*" stands for every file.
  std::vector<std::string> extensions;
};

struct Settings {
  ulvo::NativeWindow* parent = nullptr;
  std::string title;
  // The folder to start in, or a file name with or without its folder.
  Path default_path;
  std::vector<Filter> filters;
};

// A set of these bits says what can be opened.
enum OpenProperty { kOpenDirectory = 2, kMultiSelections = 4 };

std::optional<Paths> ShowOpenDialogSync(const Settings& settings,
                                        int properties);
// A name that the selected filter does not match gets its first extension.
std::optional<Path> ShowSaveDialogSync(const Settings& settings);

using OpenCallback = std::function<void(bool chosen, const Paths& paths)>;
using SaveCallback = std::function<void(bool chosen, const Path& path)>;

void ShowOpenDialog(const Settings& settings, int properties,
                    OpenCallback callback);
void ShowSaveDialog(const Settings& settings, SaveCallback callback);

}  // namespace file_dialog
