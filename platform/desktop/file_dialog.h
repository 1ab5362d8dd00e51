// The dialog in which the user picks local files or folders that exist, or the
// name to save under.
//
// The platform's GTK dialog (desktop::FileDialog).
// ulvo/browser/ui/file_dialog.h is the runtime's, which the dialog module
// calls, over this one.

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/dialog.h"
#include "platform/desktop/message_dialog.h"

namespace desktop {

class FileDialog : public Dialog {
 public:
  enum class Action { kOpen, kPickFolder, kSave };

  struct FileType {
    std::string label;
    std::function<bool(std::string_view file_name)> matches;
    // Added to a name to save under that does not match, such as ".png".
    std::string suffix;
  };

  struct Options {
    Action action = Action::kOpen;
    bool multiple = false;
    // The toolkit chooses where these three are empty or of no use.
    std::string title;
    std::filesystem::path folder;
    std::string file_name;
    std::vector<FileType> types;
    size_t selected_type = 0;
  };

  explicit FileDialog(Options options) : options_(std::move(options)) {}

  // Empty if the user cancelled. The user has agreed to replace a file that is
  // in the way of saving.
  const std::vector<std::filesystem::path>& paths() const { return paths_; }

 private:
  View* Build() override;
  bool OnResponse(int response) override;

  bool AcceptToOpen(std::vector<std::filesystem::path> paths);
  bool AcceptToSave(std::filesystem::path path);

  const Options options_;
  std::vector<std::filesystem::path> paths_;
  // Shown on top of this dialog.
  std::unique_ptr<MessageDialog> prompt_;
};

}  // namespace desktop
