// Hears what happens to a native window. Any notification may close it.

#pragma once

#include <string_view>

#include "platform/desktop/window_message.h"

namespace ulvo {

class NativeWindowObserver {
 public:
  virtual void OnWindowClose(bool* prevent_default) {}
  virtual void OnWindowClosed() {}
  virtual void OnWindowBlur() {}
  virtual void OnWindowFocus() {}
  virtual void OnWindowMaximize() {}
  virtual void OnWindowUnmaximize() {}
  virtual void OnWindowMinimize() {}
  virtual void OnWindowRestore() {}
  virtual void OnWindowResize() {}
  virtual void OnWindowMove() {}
  virtual void OnWindowEnterFullScreen() {}
  virtual void OnWindowLeaveFullScreen() {}
  virtual void OnWindowEnterHtmlFullScreen() {}
  virtual void OnWindowLeaveHtmlFullScreen() {}
  virtual void OnWindowMessage(const desktop::WindowMessage& message) {}
  virtual void OnExecuteAppCommand(std::string_view command) {}
  virtual void OnRendererUnresponsive() {}
  virtual void OnRendererResponsive() {}

 protected:
  virtual ~NativeWindowObserver() = default;
};

}  // namespace ulvo
