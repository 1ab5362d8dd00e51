/*
 * Builds GTK menus from a MenuModel and keeps them in step with it. Each menu carries a MenuState,
 * which creates the item widgets up front, reads their changeable states whenever the menu shows,
 * and passes an activated item's model and index to the callback. A change of the model marks the
 * items stale and posts one rebuild. Calls into the model may run application code that changes
 * the model or closes the menu, so weak pointers and the stale mark are checked after them.
 */
#include "platform/desktop/internal/menu_builder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/internal/pixbuf.h"
#include "platform/base/internal/signals.h"
#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/mnemonic_label.h"

namespace desktop {
namespace {

using ItemType = MenuModel::ItemType;

// Names for data hung on GTK objects: a menu holds its MenuState under the first, and an item its
// two labels under the others, for ApplyStates to fill in. The label pointers are borrowed, as the
// labels live inside the item.
constexpr char kStateKey[] = "vantorin-menu-state";
constexpr char kLabelKey[] = "vantorin-menu-label";
constexpr char kSublabelKey[] = "vantorin-menu-sublabel";
constexpr int kIconSize = 16;

// What the model says of an item each time its menu shows. Reading it may run
// the application's code, so it is read whole before any widget changes.
struct ItemStates {
  bool visible = false;
  bool enabled = false;
  bool checked = false;
  std::string label;
  std::string sublabel;
  std::optional<Accelerator> accelerator;
};

ItemStates ReadStates(const MenuModel& model, int index) {
  return {.visible = model.IsVisibleAt(index),
          .enabled = model.IsEnabledAt(index),
          .checked = model.IsCheckedAt(index),
          .label = model.GetLabelAt(index),
          .sublabel = model.GetSublabelAt(index),
          .accelerator = model.GetAcceleratorAt(index)};
}

GtkWidget* NewItemWidget(ItemType type) {
  switch (type) {
    case ItemType::kSeparator:
      return gtk_separator_menu_item_new();
    case ItemType::kCheck:
      return gtk_check_menu_item_new();
    case ItemType::kRadio: {
      // Drawn as a radio item, while the model alone says which is checked.
      GtkWidget* const item = gtk_check_menu_item_new();
      gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item), true);
      return item;
    }
    default:
      return gtk_menu_item_new();
  }
}

// An icon, then the label with its accelerator, and the sublabel below. Where
// other items have icons, an item without one leaves their room.
void AddContent(GtkWidget* item, const base::Image& icon, bool icon_column) {
  GtkWidget* const row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  if (const auto pixbuf =
          icon.IsEmpty() ? nullptr : base::ToPixbuf(icon.GetBitmap())) {
    // Any icon is brought to 16 by 16, whatever its proportions. The image widget takes its own
    // reference, so this one may go with the scope.
    const base::GObjectPtr<GdkPixbuf> scaled(gdk_pixbuf_scale_simple(
        pixbuf.get(), kIconSize, kIconSize, GDK_INTERP_BILINEAR));
    gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_pixbuf(scaled.get()),
                       false, false, 0);
  } else if (icon_column) {
    GtkWidget* const room = gtk_image_new();
    gtk_widget_set_size_request(room, kIconSize, kIconSize);
    gtk_box_pack_start(GTK_BOX(row), room, false, false, 0);
  }
  GtkWidget* const texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* const label = gtk_accel_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  // The label sits inside boxes instead of being the item's direct child, so its mnemonic has to
  // be pointed at the item.
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), item);
  gtk_box_pack_start(GTK_BOX(texts), label, false, false, 0);
  GtkWidget* const sublabel = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(sublabel), 0);
  gtk_style_context_add_class(gtk_widget_get_style_context(sublabel),
                              "dim-label");
  gtk_box_pack_start(GTK_BOX(texts), sublabel, false, false, 0);
  gtk_box_pack_start(GTK_BOX(row), texts, true, true, 0);
  gtk_container_add(GTK_CONTAINER(item), row);
  // Shows the content only. The item itself stays hidden until ApplyStates sets its visibility
  // from the model.
  gtk_widget_show_all(row);
  g_object_set_data(G_OBJECT(item), kLabelKey, label);
  g_object_set_data(G_OBJECT(item), kSublabelKey, sublabel);
}

void ApplyStates(GtkWidget* item, const ItemStates& states) {
  gtk_widget_set_visible(item, states.visible);
  // A separator never went through AddContent, so it has no labels to look up below.
  if (GTK_IS_SEPARATOR_MENU_ITEM(item)) return;
  gtk_widget_set_sensitive(item, states.enabled);
  if (GTK_IS_CHECK_MENU_ITEM(item)) {
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), states.checked);
  }
  auto* const label =
      static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kLabelKey));
  auto* const sublabel =
      static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kSublabelKey));
  gtk_label_set_text_with_mnemonic(GTK_LABEL(label),
                                   ToMnemonicLabel(states.label).c_str());
  gtk_label_set_text(GTK_LABEL(sublabel), states.sublabel.c_str());
  gtk_widget_set_visible(sublabel, !states.sublabel.empty());
  const auto& accelerator = states.accelerator;
  // A key of 0 clears the shortcut, so one shown earlier does not linger after the model drops it.
  gtk_accel_label_set_accel(
      GTK_ACCEL_LABEL(label),
      accelerator ? KeyvalFromKeyCode(accelerator->key_code) : 0,
      accelerator ? StateFromModifiers(accelerator->modifiers)
                  : GdkModifierType(0));
}

// What a GtkMenu keeps of its model. The menu owns it.
class MenuState final : private MenuModel::Observer {
 public:
  MenuState(GtkWidget* menu, std::shared_ptr<MenuModel> model,
            MenuChosenCallback on_chosen)
      : menu_(menu),
        model_(std::move(model)),
        on_chosen_(std::move(on_chosen)) {
    // The model holds a bare pointer to this object. Sharing ownership of the model keeps it there
    // until the destructor has taken the observer off.
    model_->AddObserver(this);
    signals_.Connect(menu_, "show", [this] { OnShow(); });
    // The menu stays until its last reference goes, but its items do not.
    signals_.Connect(menu_, "destroy", [this] {
      signals_.DisconnectAll();
      // Drops a Rebuild already posted and makes a Refresh under way stop at its next check,
      // before either touches destroyed items.
      weak_factory_.InvalidateWeakPtrs();
    });
    BuildItems();
  }

  ~MenuState() { model_->RemoveObserver(this); }

 private:
  void BuildItems() {
    // Whether any item has an icon must be known before the first is built, so that items ahead of
    // it leave room too.
    bool icon_column = false;
    for (int i = 0; i < model_->GetItemCount(); ++i) {
      icon_column = icon_column || !model_->GetIconAt(i).IsEmpty();
    }
    for (int i = 0; i < model_->GetItemCount(); ++i) {
      const ItemType type = model_->GetTypeAt(i);
      GtkWidget* const item = NewItemWidget(type);
      if (type != ItemType::kSeparator) {
        AddContent(item, model_->GetIconAt(i), icon_column);
      }
      // An item with a submenu gets no handler of its own; the items inside report through their
      // own MenuState, with the submenu's model. The whole tree is built at once, so a model must
      // not contain itself, directly or further down.
      if (const auto submenu = model_->GetSubmenuModelAt(i)) {
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item),
                                  BuildMenu(submenu, on_chosen_));
      } else if (type != ItemType::kSeparator) {
        item_signals_.Connect(item, "activate", [this, i] {
          // Once the model has changed, `i` may mean another item or none, so a stale item reports
          // nothing until Rebuild replaces it.
          if (!stale_) on_chosen_(model_, i);
        });
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_), item);
      items_.push_back(item);
    }
  }

  void OnShow() {
    // MenuWillShow may destroy the menu, and this object with it, so members are touched
    // afterwards only if the weak pointer still holds.
    const auto alive = weak_factory_.GetWeakPtr();
    model_->MenuWillShow();
    if (alive) Refresh();
  }

  // Stops where the application has changed the model or closed the menu.
  void Refresh() {
    const auto alive = weak_factory_.GetWeakPtr();
    for (size_t i = 0; i < items_.size(); ++i) {
      const ItemStates states = ReadStates(*model_, i);
      // `alive` has to be tested first, since `stale_` is itself a member of an object that may be
      // gone. The states just read are dropped, because their index may no longer match the
      // widget.
      if (!alive || stale_) return;
      ApplyStates(items_[i], states);
    }
  }

  // MenuModel::Observer:
  void OnMenuChanged() override {
    // Three changes in a row post one task: the first sets the mark and the others return here.
    // The work is posted because a change may arrive while Refresh is still walking over the
    // items.
    if (std::exchange(stale_, true)) return;
    base::TaskRunner::Current()->PostTask(
        weak_factory_.Bind(&MenuState::Rebuild));
  }

  void Rebuild() {
    item_signals_.DisconnectAll();
    for (GtkWidget* item : std::exchange(items_, {})) gtk_widget_destroy(item);
    // Cleared before the model is read again, so that a change made during BuildItems posts
    // another Rebuild instead of being swallowed.
    stale_ = false;
    BuildItems();
    // New items are hidden and blank, so an open menu needs their states now. A closed one gets
    // them from OnShow when it next opens.
    if (gtk_widget_get_visible(menu_)) {
      Refresh();
      if (gtk_widget_get_visible(menu_)) gtk_menu_reposition(GTK_MENU(menu_));
    }
  }

  // Not a reference: the menu owns this object, and holding the menu in turn would keep both alive
  // forever.
  GtkWidget* const menu_;
  const std::shared_ptr<MenuModel> model_;
  const MenuChosenCallback on_chosen_;
  // In the model's order, separators included.
  std::vector<GtkWidget*> items_;
  // True from a change of the model until Rebuild; meanwhile the indexes of `items_` cannot be
  // relied on.
  bool stale_ = false;
  base::Signals signals_;
  // Kept apart from `signals_` so that Rebuild can drop the items' handlers without losing those
  // of the menu itself.
  base::Signals item_signals_;
  base::WeakPtrFactory<MenuState> weak_factory_{this};
};

}  // namespace

// The MenuState is deleted when the menu is finalized, which may be well after its "destroy"
// signal if someone still holds a reference. Items get their labels and visibility only when the
// menu shows.
GtkWidget* BuildMenu(std::shared_ptr<MenuModel> model,
                     MenuChosenCallback on_chosen) {
  GtkWidget* const menu = gtk_menu_new();
  g_object_set_data_full(
      G_OBJECT(menu), kStateKey,
      new MenuState(menu, std::move(model), std::move(on_chosen)),
      [](gpointer state) { delete static_cast<MenuState*>(state); });
  return menu;
}

// The label is read once, here, and does not follow later changes of `model`; the bar's owner has
// to build the item anew for that. The submenu does follow its own model.
GtkWidget* BuildBarItem(const MenuModel& model, int index,
                        const MenuChosenCallback& on_chosen) {
  GtkWidget* const item = gtk_menu_item_new_with_mnemonic(
      ToMnemonicLabel(model.GetLabelAt(index)).c_str());
  // A bar narrower than its labels shortens them rather than overflowing.
  gtk_label_set_ellipsize(GTK_LABEL(gtk_bin_get_child(GTK_BIN(item))),
                          PANGO_ELLIPSIZE_END);
  if (const auto submenu = model.GetSubmenuModelAt(index)) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item),
                              BuildMenu(submenu, on_chosen));
  }
  // No MenuState looks after a bar item, so nothing else here would make it visible.
  gtk_widget_show(item);
  return item;
}

}  // namespace desktop
