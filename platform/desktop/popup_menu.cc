#include "platform/desktop/popup_menu.h"

#include <utility>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/base/nested_loop.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/menu_builder.h"

namespace desktop {
namespace {

// Where the menu opens: a point of `window`, which is the top-level window of
// `widget`, or else the screen's root.
struct Anchor {
  GdkWindow* window;
  GdkRectangle point;
};

std::optional<Anchor> GetAnchor(GtkWidget* widget,
                                std::optional<base::Point> point) {
  GdkDisplay* const display = gdk_display_get_default();
  GdkDevice* const pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  int x = point ? point->x : 0, y = point ? point->y : 0;
  if (!widget) {
    if (!point) gdk_device_get_position(pointer, nullptr, &x, &y);
    return Anchor{gdk_get_default_root_window(), {x, y, 1, 1}};
  }
  GtkWidget* const toplevel = gtk_widget_get_toplevel(widget);
  if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_toplevel(toplevel)) {
    return std::nullopt;
  }
  GdkWindow* const window = gtk_widget_get_window(toplevel);
  if (point) {
    gtk_widget_translate_coordinates(widget, toplevel, point->x, point->y, &x,
                                     &y);
  } else {
    gdk_window_get_device_position(window, pointer, &x, &y, nullptr);
  }
  return Anchor{window, {x, y, 1, 1}};
}

// The event that opens the menu, for its grab. Script may open one at any
// time, not only from a click.
GdkEvent* GetTrigger(const Anchor& anchor) {
  if (GdkEvent* const current = gtk_get_current_event()) return current;
  GdkEvent* const event = gdk_event_new(GDK_BUTTON_PRESS);
  event->button.window = GDK_WINDOW(g_object_ref(anchor.window));
  event->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(
                                  gdk_display_get_default())));
  return event;
}

}  // namespace

void RunPopupMenu(std::shared_ptr<MenuModel> model, View* view,
                  std::optional<base::Point> point) {
  GtkWidget* const widget = view ? ToWidget(view) : nullptr;
  const std::optional<Anchor> anchor = GetAnchor(widget, point);
  if (!anchor) return;

  std::shared_ptr<MenuModel> chosen_model;
  int chosen_index = -1;
  base::NestedLoop loop;
  const base::GObjectPtr<GtkWidget> menu(GTK_WIDGET(g_object_ref_sink(BuildMenu(
      std::move(model), [&](std::shared_ptr<MenuModel> model, int index) {
        chosen_model = std::move(model);
        chosen_index = index;
      }))));
  base::Signals signals;
  // GTK tells of the choice right after these, while it handles the same
  // event. A window destroyed meanwhile takes the menu off the screen, which
  // then only unmaps.
  for (const char* signal : {"deactivate", "hide", "unmap", "destroy"}) {
    signals.Connect(menu.get(), signal, [&loop] { loop.Quit(); });
  }
  // So the menu goes with the window, and is in its group.
  if (widget) {
    gtk_menu_attach_to_widget(GTK_MENU(menu.get()),
                              gtk_widget_get_toplevel(widget), nullptr);
  }
  const base::CPtr<GdkEvent, gdk_event_free> trigger(GetTrigger(*anchor));
  gtk_menu_popup_at_rect(GTK_MENU(menu.get()), anchor->window, &anchor->point,
                         GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                         trigger.get());
  // Without a grab the menu closes at once, or never opens.
  if (gtk_widget_get_visible(menu.get())) loop.Run();
  signals.DisconnectAll();
  gtk_widget_destroy(menu.get());

  if (chosen_model) chosen_model->ActivatedAt(chosen_index);
}

}  // namespace desktop
