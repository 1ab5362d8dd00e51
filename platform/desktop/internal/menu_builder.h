// Builds the GTK widgets of a menu from its model. A menu asks the model for
// the states of its items each time it shows. Soon after the model changes it
// builds its items again, and until then they choose nothing, since their
// positions may name other items by now. UI thread.

#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "platform/desktop/menu_model.h"

namespace desktop {

// Told of the item that the user chose, from within GTK's handling of the
// choice; so it had better not run the item there.
using MenuChosenCallback =
    std::function<void(std::shared_ptr<MenuModel> model, int index)>;

// A new GtkMenu, floating, with a submenu for each submenu item.
GtkWidget* BuildMenu(std::shared_ptr<MenuModel> model,
                     MenuChosenCallback on_chosen);

// An item of a menu bar: only a label, and the menu of a submenu item.
GtkWidget* BuildBarItem(const MenuModel& model, int index,
                        const MenuChosenCallback& on_chosen);

}  // namespace desktop
