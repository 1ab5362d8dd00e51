// The registry of the process's system-wide shortcuts. Each accelerator belongs
// to the one observer that registered it, and its presses go to that observer.
// One listener for the process, never destroyed; UI thread only.

#pragma once

#include <map>
#include <memory>

#include "platform/desktop/accelerator.h"
#include "platform/desktop/hot_keys.h"

namespace shortcuts {

class GlobalShortcutListener {
 public:
  class Observer {
   public:
    // Also for each repetition while the combination is held.
    virtual void OnKeyPressed(const desktop::Accelerator& accelerator) = 0;

   protected:
    ~Observer() = default;
  };

  static GlobalShortcutListener& GetInstance();

  // False if the accelerator is registered already, by anyone, or if the
  // desktop will not give it to us.
  bool RegisterAccelerator(const desktop::Accelerator& accelerator,
                           Observer* observer);
  // Callers pass only accelerators that they registered.
  void UnregisterAccelerator(const desktop::Accelerator& accelerator,
                             Observer* observer);
  void UnregisterAccelerators(Observer* observer);

 private:
  GlobalShortcutListener() = default;

  void NotifyKeyPressed(const desktop::Accelerator& accelerator);

  std::map<desktop::Accelerator, Observer*> accelerator_map_;
  // Made on first use, which may come before the application is ready.
  std::unique_ptr<desktop::HotKeys> hot_keys_;
};

}  // namespace shortcuts
