/*
 * Stacks two views in a GtkOverlay: the back view is its main child, and the front view an overlay
 * child that is placed by the owner's layout whenever GTK allocates the overlay. The views are
 * kept as plain pointers that are used again when they are replaced, so each must live until it is
 * taken out or this object is gone. The signal handlers carry this object as their data, by which
 * they are found and disconnected.
 */
#include "platform/desktop/layered_view.h"

#include "platform/desktop/internal/gtk_view.h"

namespace desktop {
namespace {

GtkWidget* Overlay(const base::GObjectPtr<void>& widget) {
  return GTK_WIDGET(widget.get());
}

// A view that has since moved to another container is left there.
void Remove(GtkWidget* container, View* view) {
  GtkWidget* const child = ToWidget(view);
  if (view && gtk_widget_get_parent(child) == container)
    gtk_container_remove(GTK_CONTAINER(container), child);
}

}  // namespace

LayeredView::LayeredView(Layout layout)
    : layout_(std::move(layout)),
      widget_(g_object_ref_sink(gtk_overlay_new())) {
  using Position =
      gboolean (*)(GtkWidget*, GtkWidget*, GdkRectangle*, LayeredView*);
  // Others may place their own children in the overlay.
  const Position position = [](GtkWidget* overlay, GtkWidget* child,
                               GdkRectangle* out, LayeredView* self) {
    // FALSE leaves the child to GtkOverlay's own placement.
    if (!self->front_ || child != ToWidget(self->front_))
      return gboolean{FALSE};
    // A layout of 300 by 0 is placed as 300 by 1 here; hiding the view is left to Relayout.
    const base::Rect bounds =
        self->layout_({gtk_widget_get_allocated_width(overlay),
                       gtk_widget_get_allocated_height(overlay)});
    *out = {bounds.x, bounds.y, std::max(bounds.width, 1),
            std::max(bounds.height, 1)};
    return gboolean{TRUE};
  };
  g_signal_connect(Overlay(widget_), "get-child-position", G_CALLBACK(position),
                   this);
  gtk_widget_show(Overlay(widget_));
}

LayeredView::~LayeredView() {
  // Comes first, so that taking the views out can't call back into this object. The views then
  // leave before the overlay is released, as they belong to the owner.
  g_signal_handlers_disconnect_by_data(Overlay(widget_), this);
  SetBack(nullptr);
  SetFront(nullptr);
  if (GtkWidget* parent = gtk_widget_get_parent(Overlay(widget_)))
    gtk_container_remove(GTK_CONTAINER(parent), Overlay(widget_));
}

View* LayeredView::view() const { return ToView(Overlay(widget_)); }

// Focus in the front view, or in a widget inside the back view, does not count.
bool LayeredView::HasFocus() const {
  return back_ && gtk_widget_has_focus(ToWidget(back_));
}

void LayeredView::SetBack(View* back) {
  if (back == back_) return;
  if (back_) g_signal_handlers_disconnect_by_data(ToWidget(back_), this);
  Remove(Overlay(widget_), back_);
  back_ = back;
  if (!back) return;
  using FocusIn = gboolean (*)(GtkWidget*, GdkEvent*, LayeredView*);
  const FocusIn focus_in = [](GtkWidget*, GdkEvent*, LayeredView* self) {
    if (self->back_focused_) self->back_focused_();
    return gboolean{FALSE};
  };
  g_signal_connect(ToWidget(back), "focus-in-event", G_CALLBACK(focus_in),
                   this);
  // A GTK widget has one parent at most, so the view leaves its old one first. The overlay
  // likewise has room for one main child, which is why the old back view was removed above.
  if (GtkWidget* parent = gtk_widget_get_parent(ToWidget(back)))
    gtk_container_remove(GTK_CONTAINER(parent), ToWidget(back));
  gtk_container_add(GTK_CONTAINER(Overlay(widget_)), ToWidget(back));
  gtk_widget_show(ToWidget(back));
  // The front view stays above.
  if (front_)
    gtk_overlay_reorder_overlay(GTK_OVERLAY(Overlay(widget_)), ToWidget(front_),
                                -1);
}

void LayeredView::SetFront(View* front) {
  if (front == front_) return;
  Remove(Overlay(widget_), front_);
  front_ = front;
  if (!front) return;
  if (GtkWidget* parent = gtk_widget_get_parent(ToWidget(front)))
    gtk_container_remove(GTK_CONTAINER(parent), ToWidget(front));
  gtk_overlay_add_overlay(GTK_OVERLAY(Overlay(widget_)), ToWidget(front));
  Relayout();
}

void LayeredView::Relayout() {
  // The front view may have been taken elsewhere.
  if (front_ && gtk_widget_get_parent(ToWidget(front_)) == Overlay(widget_)) {
    const base::Rect bounds =
        layout_({gtk_widget_get_allocated_width(Overlay(widget_)),
                 gtk_widget_get_allocated_height(Overlay(widget_))});
    // A widget that GTK has not yet allocated is 1 pixel wide, and a layout for that size says
    // little. So empty bounds hide the view at a width of 800, but not at 1.
    gtk_widget_set_visible(ToWidget(front_),
                           !bounds.IsEmpty() || gtk_widget_get_allocated_width(
                                                    Overlay(widget_)) <= 1);
  }
  // Makes GTK allocate the overlay again, which asks the layout for the position.
  gtk_widget_queue_resize(Overlay(widget_));
}

}  // namespace desktop
