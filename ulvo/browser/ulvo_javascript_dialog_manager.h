// Answers the dialogs that a page's script asks for, without showing any.

#pragma once

#include "platform/engine/javascript_dialog_manager.h"

namespace ulvo {

class UlvoJavaScriptDialogManager : public engine::JavaScriptDialogManager {
 public:
  bool RunJavaScriptDialog(const std::string& message) override {
    return false;
  }

  // So that a handler keeps its page by returning false.
  bool RunBeforeUnloadDialog(const std::string& message) override {
    return !message.empty() && message != "false";
  }
};

}  // namespace ulvo
