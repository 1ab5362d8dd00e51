// A window's bar of menus: a button for each item of a model, each submenu
// opening below its button, and the user may slide from one to the next. It
// builds its buttons again soon after the model changes. Its keys come from
// the window, since a page sees them first. The window owns it and shows its
// view. UI thread.

#pragma once

#include <memory>

#include "platform/desktop/menu_model.h"
#include "platform/desktop/view.h"

namespace desktop {

class MenuBar {
 public:
  MenuBar();
  MenuBar(const MenuBar&) = delete;
  ~MenuBar();

  View* view() const;

  // A chosen item runs later, as a task of its own, so that it may destroy the
  // bar; and not at all if the model has changed by then.
  void SetMenu(std::shared_ptr<MenuModel> model);
  // Underlines the mnemonics, or stops.
  void SetAcceleratorVisibility(bool visible);
  // The first button whose mnemonic is `key`, a virtual-key code; -1 if none.
  int GetAcceleratorIndex(char16_t key) const;
  // Opens that button's menu for the keyboard, as GTK's own mnemonic would.
  void ActivateAccelerator(char16_t key);

 private:
  class Impl;

  const std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
