// Hears about the life cycle of the application.

#pragma once

namespace ulvo {

class BrowserObserver {
 public:
  virtual void OnWillFinishLaunching() {}
  virtual void OnReady() {}
  virtual void OnWindowAllClosed() {}

  // Before the windows are asked to close, and after the last one has.
  virtual void OnBeforeQuit(bool* prevent_default) {}
  virtual void OnWillQuit(bool* prevent_default) {}
  virtual void OnQuit() {}

 protected:
  virtual ~BrowserObserver() = default;
};

}  // namespace ulvo
