#include "platform/desktop/status_icon.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/pixbuf.h"
#include "platform/base/internal/signals.h"
#include "platform/base/task_runner.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/x_errors.h"

// GtkStatusIcon is deprecated, yet it is what speaks the freedesktop tray
// protocol that panels such as trayer implement.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace desktop {

// GTK's tray icon selects events on the panel's window, and its own window
// lives inside the panel's: a panel that quits or restarts destroys both at
// any moment, so what touches them ignores the errors of gone windows.

class StatusIcon::Impl {
 public:
  explicit Impl(StatusIconDelegate& delegate)
      : delegate_(delegate), icon_(IgnoringWindowErrors(gtk_status_icon_new)) {
    signals_.Connect(icon_.get(), "button-press-event",
                     [this](GdkEventButton* event) { return OnPress(*event); });
  }

  ~Impl() {
    signals_.DisconnectAll();
    IgnoringWindowErrors(
        [this] { gtk_status_icon_set_visible(icon_.get(), false); });
    // GTK may still be in the middle of delivering the press that led here.
    if (const auto& runner = base::TaskRunner::Current()) {
      const auto unref = [](GtkStatusIcon* icon) {
        IgnoringWindowErrors([icon] { g_object_unref(icon); });
      };
      runner->PostNonNestableTask(
          [doomed = std::shared_ptr<GtkStatusIcon>(icon_.release(), unref)] {});
    }
  }

  void SetImage(const base::Image& image) {
    IgnoringWindowErrors([&] {
      gtk_status_icon_set_from_pixbuf(icon_.get(),
                                      base::ToPixbuf(image.GetBitmap()).get());
    });
  }

  void SetToolTip(const std::string& text) {
    gtk_status_icon_set_tooltip_text(icon_.get(),
                                     text.empty() ? nullptr : text.c_str());
  }

  base::Rect GetBounds() const {
    GdkRectangle area = {};
    if (!gtk_status_icon_get_geometry(icon_.get(), nullptr, &area, nullptr))
      return {};
    return {area.x, area.y, area.width, area.height};
  }

 private:
  bool OnPress(const GdkEventButton& event) {
    using Button = StatusIconClick::Button;
    if (event.button != 1 && event.button != 3) return false;
    const Button button = event.button == 1 ? Button::kLeft : Button::kRight;
    if (event.type == GDK_BUTTON_PRESS) {
      // GDK reports a double click as press, press, double press: the second
      // press belongs to the double one.
      const bool is_second_press = last_press_ &&
                                   last_press_->button == button &&
                                   event.time - last_press_->time <=
                                       static_cast<guint32>(GetDoubleClickMs());
      last_press_ = Press{button, event.time};
      if (is_second_press) return true;
    } else if (event.type == GDK_2BUTTON_PRESS) {
      last_press_.reset();
    } else {
      return true;
    }
    delegate_.OnStatusIconClicked(
        {.button = button,
         .double_click = event.type == GDK_2BUTTON_PRESS,
         .modifiers = ModifiersFromState(event.state)});
    return true;
  }

  static int GetDoubleClickMs() {
    int milliseconds = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time",
                 &milliseconds, nullptr);
    return milliseconds;
  }

  struct Press {
    StatusIconClick::Button button;
    guint32 time;
  };

  StatusIconDelegate& delegate_;
  base::GObjectPtr<GtkStatusIcon> icon_;
  std::optional<Press> last_press_;
  base::Signals signals_;
};

StatusIcon::StatusIcon(StatusIconDelegate& delegate)
    : impl_(std::make_unique<Impl>(delegate)) {}

StatusIcon::~StatusIcon() = default;

bool StatusIcon::HasTray() {
  GdkDisplay* const display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  const std::string selection =
      "_NET_SYSTEM_TRAY_S" + std::to_string(gdk_x11_screen_get_screen_number(
                                 gdk_display_get_default_screen(display)));
  return XGetSelectionOwner(gdk_x11_display_get_xdisplay(display),
                            gdk_x11_get_xatom_by_name_for_display(
                                display, selection.c_str())) != None;
}

void StatusIcon::SetImage(const base::Image& image) { impl_->SetImage(image); }

void StatusIcon::SetToolTip(const std::string& text) {
  impl_->SetToolTip(text);
}

base::Rect StatusIcon::GetBounds() const { return impl_->GetBounds(); }

}  // namespace desktop

G_GNUC_END_IGNORE_DEPRECATIONS
