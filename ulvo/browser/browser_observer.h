// Hears about the life cycle of the application.

#pragma once

#include <memory>

namespace ulvo {

class LoginHandler;

class BrowserObserver {
 public:
  virtual void OnWillFinishLaunching() {}
  virtual void OnReady() {}
  virtual void OnWindowAllClosed() {}

  // Before the windows are asked to close, and after the last one has.
  virtual void OnBeforeQuit(bool* prevent_default) {}
  virtual void OnWillQuit(bool* prevent_default) {}
  virtual void OnQuit() {}

  virtual void OnLogin(const std::shared_ptr<LoginHandler>& handler) {}

 protected:
  virtual ~BrowserObserver() = default;
};

}  // namespace ulvo
