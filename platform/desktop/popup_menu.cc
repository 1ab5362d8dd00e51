#include "platform/desktop/popup_menu.h"

#include <utility>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/base/nested_loop.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/menu_builder.h"

namespace desktop {
namespace {

// Within the top-level window of `widget`.
GdkRectangle GetAnchor(GtkWidget* widget, std::optional<base::Point> point) {
  GtkWidget* const toplevel = gtk_widget_get_toplevel(widget);
  int x = 0, y = 0;
  if (point) {
    gtk_widget_translate_coordinates(widget, toplevel, point->x, point->y, &x,
                                     &y);
  } else {
    GdkDisplay* const display = gtk_widget_get_display(toplevel);
    gdk_window_get_device_position(
        gtk_widget_get_window(toplevel),
        gdk_seat_get_pointer(gdk_display_get_default_seat(display)), &x, &y,
        nullptr);
  }
  return {x, y, 1, 1};
}

}  // namespace

void RunPopupMenu(std::shared_ptr<MenuModel> model, View* view,
                  std::optional<base::Point> point) {
  GtkWidget* const widget = ToWidget(view);
  GtkWidget* const toplevel = gtk_widget_get_toplevel(widget);
  if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_toplevel(toplevel)) {
    return;
  }
  model->MenuWillShow();

  std::shared_ptr<MenuModel> chosen_model;
  int chosen_index = -1;
  base::NestedLoop loop;
  const base::GObjectPtr<GtkWidget> menu(GTK_WIDGET(g_object_ref_sink(
      BuildMenu(model, [&](std::shared_ptr<MenuModel> model, int index) {
        chosen_model = std::move(model);
        chosen_index = index;
      }))));
  base::Signals signals;
  // GTK tells of the choice right after these, from the same event.
  for (const char* signal : {"deactivate", "hide", "destroy"}) {
    signals.Connect(menu.get(), signal, [&loop] { loop.Quit(); });
  }
  gtk_menu_attach_to_widget(GTK_MENU(menu.get()), toplevel, nullptr);
  const GdkRectangle anchor = GetAnchor(widget, point);
  gtk_menu_popup_at_rect(GTK_MENU(menu.get()), gtk_widget_get_window(toplevel),
                         &anchor, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
  // Without a grab the menu closes at once, or never opens.
  if (gtk_widget_get_visible(menu.get())) loop.Run();
  signals.DisconnectAll();
  gtk_widget_destroy(menu.get());

  if (chosen_model) chosen_model->ActivatedAt(chosen_index);
}

}  // namespace desktop
