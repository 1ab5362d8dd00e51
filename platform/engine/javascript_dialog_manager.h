// Answers, at once, the dialogs that a page's script asks for.

#pragma once

#include <string>

namespace engine {

class JavaScriptDialogManager {
 public:
  // An alert, a confirmation or a prompt. True accepts it.
  virtual bool RunJavaScriptDialog(const std::string& message) = 0;
  // A before-unload handler has objected. True lets the page go all the same.
  virtual bool RunBeforeUnloadDialog(const std::string& message) = 0;

 protected:
  ~JavaScriptDialogManager() = default;
};

}  // namespace engine
