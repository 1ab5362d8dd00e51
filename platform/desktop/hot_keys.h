// Key combinations of the whole desktop. Each is a grab on the root window, so
// its presses reach us whichever client has the focus, with any of the lock
// keys on. The grabs follow changes of the keyboard layout. The owner keeps
// the object; UI thread only.

#pragma once

#include <deque>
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
    // Each grab adds one of these to the modifiers.
    std::vector<uint16_t> lock_combinations;
  };

  std::optional<Grabbed> GrabKeys(const Accelerator& accelerator);
  void UngrabKeys(const Grabbed& grabbed);
  // Whether the server accepted all these requests, made in one go.
  bool Confirm(std::span<const unsigned> requests);
  // Reads what the server has sent, and runs the callback for each press.
  void OnEvents();
  // Reads without running script, which may not happen within a grab. Follows
  // a change of layout at once.
  void ReadEvents();
  // Answers whether the layout has changed.
  bool TakeEvents();
  std::optional<Accelerator> FindPressed(uint8_t key, uint16_t state) const;
  void PostOnEvents();

  const std::unique_ptr<XcbConnection> x_;
  const PressedCallback on_pressed_;
  std::unique_ptr<Layout> layout_;
  // Every accelerator asked for, and its grab. Without one while the layout
  // has no key for it.
  std::map<Accelerator, std::optional<Grabbed>> accelerators_;
  // Read, but not yet reported.
  std::deque<Accelerator> presses_;
  std::optional<base::FdWatcher> watcher_;
  base::WeakPtrFactory<HotKeys> weak_factory_{this};
};

}  // namespace desktop
