#include "platform/desktop/window.h"

#include <gdk/gdkx.h>

#include <utility>

#include "platform/base/internal/signals.h"
#include "platform/base/timer.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/window_icon.h"
#include "platform/desktop/internal/window_input.h"
#include "platform/desktop/internal/window_manager.h"

namespace desktop {
namespace {

// Realised, so that the window manager can be asked about it before it shows.
GtkWidget* CreateToplevel(const Window::Style& style) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), style.has_frame);
  gtk_widget_set_app_paintable(window, true);
  if (style.transparent) {
    gtk_widget_set_visual(
        window, gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)));
  }
  // In a group of its own, a modal dialog blocks no other window.
  base::GObjectPtr<GtkWindowGroup> group(gtk_window_group_new());
  gtk_window_group_add_window(group.get(), GTK_WINDOW(window));
  gtk_widget_realize(window);
  return GTK_WIDGET(g_object_ref(window));
}

}  // namespace

class Window::Impl {
 public:
  Impl(WindowDelegate* delegate, const Style& style)
      : delegate_(delegate),
        toplevel_(CreateToplevel(style)),
        background_(ToRgba(style.transparent ? 0 : 0xFFFFFFFF)),
        placement_(ToView(widget()), [this] { OnPlacementChanged(); }) {
    gtk_container_add(GTK_CONTAINER(widget()), views_.get());
    gtk_widget_show(views_.get());
    ConnectDrawing();
    ConnectWindowManager();
    input_.emplace(window(), delegate);
  }

  ~Impl() { Destroy(); }

  GtkWidget* widget() const { return toplevel_.get(); }
  GtkWindow* window() const { return GTK_WINDOW(widget()); }
  GtkWidget* views() const { return views_.get(); }
  WindowPlacement& placement() { return placement_; }

  void Destroy() {
    if (!gtk_widget_get_realized(widget())) return;
    signals_.DisconnectAll();
    input_.reset();
    refresh_.Stop();
    weak_factory_.InvalidateWeakPtrs();
    gdk_window_remove_filter(gdk_get_default_root_window(), FilterRoot, this);
    placement_.Hide();
    gtk_container_foreach(
        GTK_CONTAINER(views()),
        [](GtkWidget* view, gpointer views) {
          gtk_container_remove(GTK_CONTAINER(views), view);
        },
        views());
    gtk_widget_destroy(widget());
    gdk_display_flush(gdk_display_get_default());
  }

  bool IsActive() const {
    return placement_.visible() &&
           window_manager::HasInputFocus(gtk_widget_get_window(widget()));
  }

  void SetBackgroundColor(uint32_t argb) {
    background_ = ToRgba(argb);
    gtk_widget_queue_draw(widget());
  }

  void Layout() {
    gtk_widget_queue_resize(views());
    LayoutIfHidden();
  }

 private:
  // GTK leaves a hidden window alone, but its page needs to know its size.
  void LayoutIfHidden() {
    if (placement_.visible()) return;
    const auto [width, height] = placement_.client_bounds().size();
    GtkAllocation area = {0, 0, std::max(width, 1), std::max(height, 1)};
    gtk_widget_get_preferred_size(views(), nullptr, nullptr);
    gtk_widget_size_allocate(views(), &area);
  }

  void OnPlacementChanged() {
    LayoutIfHidden();
    delegate_->OnPlacementChanged();
  }

  void ConnectDrawing() {
    signals_.Connect(widget(), "draw", [this](cairo_t* cairo) {
      cairo_save(cairo);
      gdk_cairo_set_source_rgba(cairo, &background_);
      cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cairo);
      cairo_restore(cairo);
      return false;
    });
    signals_.Connect(
        views(), "get-child-position",
        [this](GtkWidget* view, GdkRectangle* out) {
          if (g_object_get_data(G_OBJECT(view), kPlacedApart)) return false;
          const auto [x, y, width, height] = delegate_->GetViewBounds(
              ToView(view), {gtk_widget_get_allocated_width(views()),
                             gtk_widget_get_allocated_height(views())});
          *out = {x, y, std::max(width, 1), std::max(height, 1)};
          return true;
        });
  }

  void ConnectWindowManager() {
    signals_.Connect(widget(), "delete-event", [this](GdkEvent*) {
      delegate_->OnCloseRequested();
      return true;
    });
    signals_.Connect(widget(), "configure-event", [this](GdkEvent*) {
      geometry_changed_ = true;
      RefreshSoon();
      return false;
    });
    for (const char* signal :
         {"window-state-event", "focus-in-event", "focus-out-event"}) {
      signals_.Connect(widget(), signal, [this](GdkEvent*) {
        RefreshSoon();
        return false;
      });
    }
    // GTK says nothing when the focus moves during a keyboard grab, as it does
    // when the user cycles through the windows.
    GdkWindow* const root = gdk_get_default_root_window();
    gdk_window_set_events(root, GdkEventMask(gdk_window_get_events(root) |
                                             GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root, FilterRoot, this);
  }

  static GdkFilterReturn FilterRoot(GdkXEvent* native, GdkEvent*,
                                    gpointer self) {
    const XEvent& event = *static_cast<XEvent*>(native);
    if (event.type == PropertyNotify &&
        event.xproperty.atom ==
            gdk_x11_get_xatom_by_name("_NET_ACTIVE_WINDOW")) {
      static_cast<Impl*>(self)->RefreshSoon();
    }
    return GDK_FILTER_CONTINUE;
  }

  // One change comes as a burst of events, which may be out of date already.
  void RefreshSoon() {
    if (!refresh_.IsRunning()) refresh_.Start({}, [this] { Refresh(); });
  }

  void Refresh() {
    const auto alive = weak_factory_.GetWeakPtr();
    placement_.Refresh(std::exchange(geometry_changed_, false));
    if (alive) RefreshActivation();
  }

  void RefreshActivation() {
    static base::WeakPtr<Impl> active_window;
    const auto alive = weak_factory_.GetWeakPtr();
    const bool active = IsActive();
    if (active == (active_window.get() == this)) return;
    // Whichever of two windows notices first, the blur precedes the focus.
    if (const auto previous = std::exchange(active_window, {})) {
      previous->delegate_->OnActivationChanged(false);
    }
    if (!active || !alive || !placement_.visible()) return;
    active_window = alive;
    gtk_window_set_urgency_hint(window(), false);
    delegate_->OnActivationChanged(true);
  }

  WindowDelegate* const delegate_;
  const base::GObjectPtr<GtkWidget> toplevel_;
  // An overlay, because its children have no say in the size of the window.
  const base::GObjectPtr<GtkWidget> views_{
      GTK_WIDGET(g_object_ref_sink(gtk_overlay_new()))};
  GdkRGBA background_;
  WindowPlacement placement_;
  std::optional<WindowInput> input_;
  bool geometry_changed_ = false;
  base::Timer refresh_;
  base::Signals signals_;
  base::WeakPtrFactory<Impl> weak_factory_{this};
};

Window::Window(WindowDelegate* delegate, const Style& style)
    : impl_(std::make_unique<Impl>(delegate, style)) {}

Window::~Window() = default;

void Window::Destroy() { impl_->Destroy(); }

View* Window::view() const { return ToView(impl_->widget()); }

WindowPlacement& Window::placement() const { return impl_->placement(); }

void Window::AddView(View* view) {
  gtk_overlay_add_overlay(GTK_OVERLAY(impl_->views()), ToWidget(view));
  gtk_widget_show(ToWidget(view));
}

void Window::RemoveView(View* view) {
  if (gtk_widget_get_parent(ToWidget(view)) != impl_->views()) return;
  gtk_container_remove(GTK_CONTAINER(impl_->views()), ToWidget(view));
}

void Window::Layout() { impl_->Layout(); }

bool Window::IsActive() const { return impl_->IsActive(); }

bool Window::HasFocusedView() const {
  return gtk_window_get_focus(impl_->window()) != nullptr;
}

void Window::SetIcon(const base::Image& icon) {
  icon_ = icon;
  SetOverlayIcon({}, "");
}

void Window::SetOverlayIcon(const base::Image& overlay,
                            const std::string& description) {
  gtk_window_set_icon(impl_->window(), ComposeWindowIcon(icon_, overlay).get());
  atk_object_set_description(gtk_widget_get_accessible(impl_->widget()),
                             description.c_str());
}

bool Window::SetProgress(std::optional<int> percent, bool indeterminate) {
  GdkWindow* const window = gtk_widget_get_window(impl_->widget());
  if (!window) return false;
  window_manager::SetHint(window, "_NET_WM_XAPP_PROGRESS", percent);
  window_manager::SetHint(window, "_NET_WM_XAPP_PROGRESS_PULSE",
                          indeterminate ? std::optional(1) : std::nullopt);
  return true;
}

void Window::SetTitle(const std::string& title) {
  gtk_window_set_title(impl_->window(), title.c_str());
}

void Window::SetBackgroundColor(uint32_t argb) {
  impl_->SetBackgroundColor(argb);
}

void Window::SetSkipTaskbar(bool skip) {
  gtk_window_set_skip_taskbar_hint(impl_->window(), skip);
}

void Window::SetVisibleOnAllWorkspaces(bool visible) {
  (visible ? gtk_window_stick : gtk_window_unstick)(impl_->window());
}

void Window::SetUrgent(bool urgent) {
  gtk_window_set_urgency_hint(impl_->window(), urgent);
}

}  // namespace desktop
