// The open native windows of the process, in the order of their creation. The
// list does not own them: a window adds and removes itself. UI thread only.

#pragma once

#include <vector>

#include "platform/base/weak_ptr.h"

namespace ulvo {

class NativeWindow;

class WindowListObserver {
 public:
  virtual void OnWindowAdded(NativeWindow* window) {}
  virtual void OnWindowRemoved(NativeWindow* window) {}
  // A "close" listener or a before-unload handler has kept the window open.
  virtual void OnWindowCloseCancelled(NativeWindow* window) {}
  virtual void OnWindowAllClosed() {}

 protected:
  virtual ~WindowListObserver() = default;
};

class WindowList {
 public:
  static const std::vector<NativeWindow*>& GetInstance();
  // For a walk during which windows may come and go.
  static std::vector<base::WeakPtr<NativeWindow>> GetSnapshot();

  static void AddWindow(NativeWindow* window);
  static void RemoveWindow(NativeWindow* window);
  static void WindowCloseCancelled(NativeWindow* window);

  // Asks every window to close; each may refuse.
  static void CloseAllWindows();

  static void AddObserver(WindowListObserver* observer);
  static void RemoveObserver(WindowListObserver* observer);
};

}  // namespace ulvo
