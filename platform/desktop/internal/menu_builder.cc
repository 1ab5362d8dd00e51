#include "platform/desktop/internal/menu_builder.h"

#include <algorithm>
#include <vector>

#include "platform/base/internal/pixbuf.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/mnemonic_label.h"

namespace desktop {
namespace {

using ItemType = MenuModel::ItemType;

constexpr char kLabelKey[] = "vantorin-menu-label";
constexpr char kSublabelKey[] = "vantorin-menu-sublabel";
constexpr int kIconSize = 16;

// What a GtkMenu keeps of its model.
struct MenuState {
  std::shared_ptr<MenuModel> model;
  // In the model's order, separators included.
  std::vector<GtkWidget*> items;
};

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

// An icon, the label with its accelerator, and the sublabel below.
void AddContent(GtkWidget* item, const MenuModel& model, int index) {
  GtkWidget* const row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  if (const base::Image icon = model.GetIconAt(index); !icon.IsEmpty()) {
    const auto pixbuf = base::ToPixbuf(icon.GetBitmap());
    if (pixbuf) {
      const base::GObjectPtr<GdkPixbuf> scaled(gdk_pixbuf_scale_simple(
          pixbuf.get(), kIconSize, kIconSize, GDK_INTERP_BILINEAR));
      gtk_box_pack_start(GTK_BOX(row),
                         gtk_image_new_from_pixbuf(scaled.get()), false,
                         false, 0);
    }
  }
  GtkWidget* const texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* const label = gtk_accel_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), item);
  gtk_box_pack_start(GTK_BOX(texts), label, false, false, 0);
  GtkWidget* const sublabel = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(sublabel), 0);
  gtk_style_context_add_class(gtk_widget_get_style_context(sublabel),
                              "dim-label");
  gtk_box_pack_start(GTK_BOX(texts), sublabel, false, false, 0);
  gtk_box_pack_start(GTK_BOX(row), texts, true, true, 0);
  gtk_container_add(GTK_CONTAINER(item), row);
  gtk_widget_show_all(row);
  g_object_set_data(G_OBJECT(item), kLabelKey, label);
  g_object_set_data(G_OBJECT(item), kSublabelKey, sublabel);
}

}  // namespace

GtkWidget* BuildMenuItem(const std::shared_ptr<MenuModel>& model, int index,
                         const MenuChosenCallback& on_chosen) {
  const ItemType type = model->GetTypeAt(index);
  GtkWidget* const item = NewItemWidget(type);
  if (type == ItemType::kSeparator) return item;
  AddContent(item, *model, index);
  if (type == ItemType::kSubmenu) {
    if (const auto submenu = model->GetSubmenuModelAt(index)) {
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(item),
                                BuildMenu(submenu, on_chosen));
    }
  } else {
    auto* const chosen = new std::function<void()>(
        [on_chosen, model, index] { on_chosen(model, index); });
    g_signal_connect_data(
        item, "activate",
        G_CALLBACK(+[](GtkMenuItem*, std::function<void()>* callback) {
          (*callback)();
        }),
        chosen,
        [](gpointer callback, GClosure*) {
          delete static_cast<std::function<void()>*>(callback);
        },
        GConnectFlags(0));
  }
  RefreshMenuItem(item, *model, index);
  return item;
}

void RefreshMenuItem(GtkWidget* item, const MenuModel& model, int index) {
  gtk_widget_set_visible(item, model.IsVisibleAt(index));
  const ItemType type = model.GetTypeAt(index);
  if (type == ItemType::kSeparator) return;
  gtk_widget_set_sensitive(item, model.IsEnabledAt(index));
  if (type == ItemType::kCheck || type == ItemType::kRadio) {
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item),
                                   model.IsCheckedAt(index));
  }
  auto* const label =
      static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kLabelKey));
  auto* const sublabel =
      static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(item), kSublabelKey));
  if (!label) return;
  gtk_label_set_text_with_mnemonic(
      GTK_LABEL(label), ToMnemonicLabel(model.GetLabelAt(index)).c_str());
  const std::string text = model.GetSublabelAt(index);
  gtk_label_set_text(GTK_LABEL(sublabel), text.c_str());
  gtk_widget_set_visible(sublabel, !text.empty());
  const auto accelerator = model.GetAcceleratorAt(index);
  gtk_accel_label_set_accel(
      GTK_ACCEL_LABEL(label),
      accelerator ? KeyvalFromKeyCode(accelerator->key_code) : 0,
      accelerator ? StateFromModifiers(accelerator->modifiers)
                  : GdkModifierType(0));
}

GtkWidget* BuildMenu(std::shared_ptr<MenuModel> model,
                     MenuChosenCallback on_chosen) {
  GtkWidget* const menu = gtk_menu_new();
  auto* const state = new MenuState{model, {}};
  g_object_set_data_full(G_OBJECT(menu), "vantorin-menu-state", state,
                         [](gpointer state) {
                           delete static_cast<MenuState*>(state);
                         });
  for (int i = 0; i < model->GetItemCount(); ++i) {
    GtkWidget* const item = BuildMenuItem(model, i, on_chosen);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    state->items.push_back(item);
  }
  // The states belong to the application, which may change them at any time.
  g_signal_connect(menu, "show", G_CALLBACK(+[](GtkWidget*, MenuState* state) {
                     const int count = std::min<int>(
                         state->items.size(), state->model->GetItemCount());
                     for (int i = 0; i < count; ++i) {
                       RefreshMenuItem(state->items[i], *state->model, i);
                     }
                   }),
                   state);
  return menu;
}

}  // namespace desktop
