#include "platform/desktop/notification.h"

#include <optional>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/async.h"
#include "platform/base/internal/pixbuf.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/internal/dbus.h"

namespace desktop {
namespace {

constexpr BusObject kNotifications = {
    G_BUS_TYPE_SESSION, "org.freedesktop.Notifications",
    "/org/freedesktop/Notifications", "org.freedesktop.Notifications"};

// A click on the notification itself, rather than on a button of it.
constexpr char kDefaultAction[] = "default";

// The icon as the "image-data" hint: raw, non-premultiplied RGBA rows.
GVariant* NewImageData(const base::Image& icon) {
  const base::GObjectPtr<GdkPixbuf> pixbuf = base::ToPixbuf(icon.GetBitmap());
  if (!pixbuf) return nullptr;
  return g_variant_new(
      "(iiibii@ay)", gdk_pixbuf_get_width(pixbuf.get()),
      gdk_pixbuf_get_height(pixbuf.get()),
      gdk_pixbuf_get_rowstride(pixbuf.get()),
      gdk_pixbuf_get_has_alpha(pixbuf.get()),
      gdk_pixbuf_get_bits_per_sample(pixbuf.get()),
      gdk_pixbuf_get_n_channels(pixbuf.get()),
      g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE,
                                gdk_pixbuf_read_pixels(pixbuf.get()),
                                gdk_pixbuf_get_byte_length(pixbuf.get()), 1));
}

bool HasCapability(GVariant* capabilities, const char* wanted) {
  GVariantIter* iter;
  g_variant_get(capabilities, "(as)", &iter);
  bool found = false;
  const char* capability;
  while (!found && g_variant_iter_next(iter, "&s", &capability))
    found = g_str_equal(capability, wanted);
  g_variant_iter_free(iter);
  return found;
}

}  // namespace

class Notification::Impl {
 public:
  explicit Impl(NotificationDelegate& delegate) : delegate_(delegate) {}

  ~Impl() {
    if (id_ == 0 || !bus_) return;
    g_dbus_connection_call(bus_, kNotifications.name, kNotifications.path,
                           kNotifications.interface, "CloseNotification",
                           g_variant_new("(u)", id_), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr,
                           nullptr, nullptr);
  }

  void Show(const std::string& application, const std::string& title,
            const std::string& body, const base::Image& icon) {
    if (!Subscribe()) return delegate_.OnNotificationFailed();
    if (body_markup_) return Notify(application, title, body, icon);

    // Whether the server reads the body as markup, which must then be escaped.
    auto on_capabilities = [bus = bus_, alive = weak_factory_.GetWeakPtr(),
                            application, title, body,
                            icon](GAsyncResult* result) {
      const VariantPtr reply(
          g_dbus_connection_call_finish(bus, result, nullptr));
      if (!alive) return;
      if (!reply) return alive->delegate_.OnNotificationFailed();
      alive->body_markup_ = HasCapability(reply.get(), "body-markup");
      alive->Notify(application, title, body, icon);
    };
    base::CallAsync(g_dbus_connection_call, bus_, kNotifications.name,
                    kNotifications.path, kNotifications.interface,
                    "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                    G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
                    nullptr)(std::move(on_capabilities));
  }

 private:
  bool Subscribe() {
    if (bus_) return true;
    bus_ = GetBus(G_BUS_TYPE_SESSION);
    if (!bus_) return false;
    clicks_.emplace(bus_, kNotifications, "ActionInvoked", "(us)",
                    weak_factory_.Bind(&Impl::OnActionInvoked));
    closes_.emplace(bus_, kNotifications, "NotificationClosed", "(uu)",
                    weak_factory_.Bind(&Impl::OnClosed));
    return true;
  }

  void Notify(const std::string& application, const std::string& title,
              const std::string& body, const base::Image& icon) {
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE_VARDICT);
    GVariant* const image_data = NewImageData(icon);
    if (image_data)
      g_variant_builder_add(&hints, "{sv}", "image-data", image_data);
    const base::GCharPtr escaped_body(
        *body_markup_ ? g_markup_escape_text(body.c_str(), body.size())
                      : g_strdup(body.c_str()));
    const char* const actions[] = {kDefaultAction, "Open", nullptr};

    base::CallAsync(
        g_dbus_connection_call, bus_, kNotifications.name, kNotifications.path,
        kNotifications.interface, "Notify",
        g_variant_new("(susss^asa{sv}i)", application.c_str(), id_,
                      image_data ? "" : "dialog-information", title.c_str(),
                      escaped_body.get(), actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr)(
        [bus = bus_, alive = weak_factory_.GetWeakPtr()](GAsyncResult* result) {
          const VariantPtr reply(
              g_dbus_connection_call_finish(bus, result, nullptr));
          if (alive) alive->OnShown(reply.get());
        });
  }

  void OnShown(GVariant* reply) {
    if (!reply) return delegate_.OnNotificationFailed();
    g_variant_get(reply, "(u)", &id_);
    delegate_.OnNotificationShown();
  }

  void OnActionInvoked(GVariant* parameters) {
    guint32 id;
    const char* action;
    g_variant_get(parameters, "(u&s)", &id, &action);
    if (id == id_ && id != 0 && g_str_equal(action, kDefaultAction))
      delegate_.OnNotificationClicked();
  }

  void OnClosed(GVariant* parameters) {
    guint32 id, reason;
    g_variant_get(parameters, "(uu)", &id, &reason);
    if (id != id_ || id == 0) return;
    id_ = 0;
    using CloseReason = NotificationDelegate::CloseReason;
    delegate_.OnNotificationClosed(reason >= 1 && reason <= 3
                                       ? static_cast<CloseReason>(reason)
                                       : CloseReason::kOther);
  }

  NotificationDelegate& delegate_;
  GDBusConnection* bus_ = nullptr;
  // Asked of the server before the first notification.
  std::optional<bool> body_markup_;
  // The server's id of the notification showing now; 0 for none.
  guint32 id_ = 0;
  std::optional<BusSubscription> clicks_;
  std::optional<BusSubscription> closes_;
  base::WeakPtrFactory<Impl> weak_factory_{this};
};

Notification::Notification(NotificationDelegate& delegate)
    : impl_(std::make_unique<Impl>(delegate)) {}

Notification::~Notification() = default;

void Notification::Show(const std::string& application,
                        const std::string& title, const std::string& body,
                        const base::Image& icon) {
  impl_->Show(application, title, body, icon);
}

}  // namespace desktop
