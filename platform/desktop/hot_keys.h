// Key combinations of the whole desktop. Each is a grab on the root window, so
// its presses reach us whichever client has the focus, with any of the lock
// keys on. The grabs follow changes of the keyboard layout. The owner keeps
// the object; UI thread only.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/fd_watcher.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/accelerator.h"

namespace desktop {

class XcbConnection;

class HotKeys {
 public:
  // Runs for every press, repeats included. It may grab, ungrab and destroy.
  using PressedCallback = std::function<void(const Accelerator&)>;

  // Null if there is no display.
  static std::unique_ptr<HotKeys> Create(PressedCallback on_pressed);

  HotKeys(std::unique_ptr<XcbConnection> x, PressedCallback on_pressed);
  HotKeys(const HotKeys&) = delete;
  ~HotKeys();

  // False, with nothing grabbed, if the layout has no key for it, another
  // client holds the combination, or the server does not answer in time.
  bool Grab(const Accelerator& accelerator);
  void Ungrab(const Accelerator& accelerator);

 private:
  struct Layout;
  // What the server grabbed for one accelerator.
  struct Grabbed {
    std::vector<uint8_t> keys;
    uint16_t modifiers = 0;
  };

  std::optional<Grabbed> GrabKeys(const Accelerator& accelerator);
  void UngrabKeys(const Grabbed& grabbed);
  // Whether the server accepted all these requests, made in one go.
  bool Confirm(std::span<const unsigned> requests);
  void OnEvents();
  void OnLayoutChanged();
  // Events that waiting for an answer has read off the socket, where the
  // watcher no longer sees them.
  void HandleQueuedEvents();

  const std::unique_ptr<XcbConnection> x_;
  const PressedCallback on_pressed_;
  std::unique_ptr<Layout> layout_;
  // Every accelerator asked for, and its grab. Without one while the layout
  // has no key for it.
  std::map<Accelerator, std::optional<Grabbed>> accelerators_;
  std::optional<base::FdWatcher> watcher_;
  base::WeakPtrFactory<HotKeys> weak_factory_{this};
};

}  // namespace desktop
