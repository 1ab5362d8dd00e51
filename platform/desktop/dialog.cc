#include "platform/desktop/dialog.h"

#include <utility>

#include "platform/base/internal/signals.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/toolkit.h"

namespace desktop {
namespace {

using ToplevelPtr = base::CPtr<GtkWidget, gtk_widget_destroy>;

GtkWindow* GetWindowAround(View* view) {
  GtkWidget* top = view ? gtk_widget_get_toplevel(ToWidget(view)) : nullptr;
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// A GTK grab reaches as far as the group of the window that holds it.
void MoveToNewGroup(GtkWindow* window) {
  const base::GObjectPtr<GtkWindowGroup> group(gtk_window_group_new());
  gtk_window_group_add_window(group.get(), window);
}

// Diverts the input of `window` to an unseen one for as long as that lives. A
// grab held by the dialog itself would also stop the window's other dialogs.
ToplevelPtr BlockInput(GtkWindow* window) {
  if (!gtk_window_has_group(window)) MoveToNewGroup(window);
  ToplevelPtr sink(gtk_window_new(GTK_WINDOW_POPUP));
  gtk_window_group_add_window(gtk_window_get_group(window),
                              GTK_WINDOW(sink.get()));
  gtk_widget_realize(sink.get());
  gtk_grab_add(sink.get());
  return sink;
}

}  // namespace

class Dialog::Window {
 public:
  Window(Dialog* owner, GtkWindow* parent) : widget_(ToWidget(owner->Build())) {
    GtkWindow* window = GTK_WINDOW(widget_.get());
    gtk_window_set_transient_for(window, parent);
    MoveToNewGroup(window);
    if (parent) {
      input_sink_ = BlockInput(parent);
      gtk_window_set_modal(window, true);
      signals_.Connect(parent, "destroy", [owner] { owner->Close(); });
    } else {
      gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    signals_.Connect(window, "response", [owner](int response) {
      if (owner->OnResponse(response)) owner->Close();
    });
    // The response comes first; GTK must not destroy what we own afterwards.
    signals_.Connect(window, "delete-event", [](GdkEvent*) { return true; });
    gtk_widget_show(widget_.get());
  }

  GtkWidget* widget() const { return widget_.get(); }

 private:
  const ToplevelPtr widget_;
  ToplevelPtr input_sink_;
  base::Signals signals_;
};

Dialog::Dialog() = default;
Dialog::~Dialog() = default;

void Dialog::Show(View* parent, base::Closure on_closed) {
  on_closed_ = std::move(on_closed);
  if (!InitializeToolkit()) return Close();
  window_ = std::make_unique<Window>(this, GetWindowAround(parent));
}

View* Dialog::view() const {
  return window_ ? ToView(window_->widget()) : nullptr;
}

void Dialog::Close() {
  window_.reset();
  // The caller may well block next, and the dialog should not linger.
  if (GdkDisplay* display = gdk_display_get_default()) {
    gdk_display_flush(display);
  }
  if (on_closed_) std::exchange(on_closed_, nullptr)();
}

}  // namespace desktop
