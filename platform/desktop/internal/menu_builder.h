// Builds the GTK widgets of a menu from its model. The widgets keep the model,
// and read its states afresh each time the menu shows. UI thread.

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

// One item, which the caller adds to a menu shell of its own.
GtkWidget* BuildMenuItem(const std::shared_ptr<MenuModel>& model, int index,
                         const MenuChosenCallback& on_chosen);

// Reads the label, states and accelerator of an item that BuildMenuItem made.
void RefreshMenuItem(GtkWidget* item, const MenuModel& model, int index);

}  // namespace desktop
