// Message boxes. The answer is the index of a button, or the cancel id if the
// box closed without one. modal_dialog.h tells how they treat their parent.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/image.h"

namespace ulvo {

class NativeWindow;

// It only chooses the icon.
enum class MessageBoxType { kNone, kInformation, kWarning, kError, kQuestion };

struct MessageBoxSettings {
  MessageBoxType type = MessageBoxType::kNone;
  // A label such as "OK" or "cancel" stands for the desktop's own button of
  // that kind, and the others are shown as links. Escape chooses "cancel".
  std::vector<std::string> buttons;
  int cancel_id = 0;
  // Makes every label a plain button instead.
  bool no_link = false;
  // By default the application's name.
  std::string title;
  std::string message;
  std::string detail;
  base::Image icon;
};

int ShowMessageBoxSync(NativeWindow* parent,
                       const MessageBoxSettings& settings);
void ShowMessageBox(NativeWindow* parent, const MessageBoxSettings& settings,
                    std::function<void(int)> callback);

// It blocks, and needs neither a window nor a ready application.
void ShowErrorBox(const std::string& title, const std::string& content);

}  // namespace ulvo
