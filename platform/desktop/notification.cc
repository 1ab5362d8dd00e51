/*
 * Shows a notification through asynchronous D-Bus calls, and turns the server's answers and
 * signals into calls of the delegate. The first Show subscribes to the signals and asks what the
 * server can do; Notify then sends the content, and OnShown keeps the id by which later calls and
 * signals know the notification. One showing is under way at a time: meanwhile a further Show
 * waits in a queue of one, and Close leaves a mark for OnShown. Answers hold only a weak pointer,
 * since the object may go before they come.
 */
#include "platform/desktop/notification.h"

#include <optional>
#include <utility>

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
  // An icon without a pixbuf gives null, and Notify then names a stock icon instead.
  const base::GObjectPtr<GdkPixbuf> pixbuf = base::ToPixbuf(icon.GetBitmap());
  if (!pixbuf) return nullptr;
  // The array copies the pixels, so the pixbuf may go on return. Its length comes from the pixbuf
  // because the last row may lack the padding that the row stride counts.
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
  // "&s" borrows the string from the reply, so there is nothing to free for each item; the
  // iterator itself is freed below.
  while (!found && g_variant_iter_next(iter, "&s", &capability))
    found = g_str_equal(capability, wanted);
  g_variant_iter_free(iter);
  return found;
}

// Asks the server to take a notification down, and expects no answer.
void CloseOnServer(GDBusConnection* bus, guint32 id) {
  g_dbus_connection_call(
      bus, kNotifications.name, kNotifications.path, kNotifications.interface,
      "CloseNotification", g_variant_new("(u)", id), nullptr,
      G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, nullptr, nullptr);
}

// Holds its own copies, because it may wait for the server long after the caller's strings are
// gone.
struct Content {
  std::string application;
  std::string title;
  std::string body;
  base::Image icon;
};

}  // namespace

class Notification::Impl {
 public:
  explicit Impl(NotificationDelegate& delegate) : delegate_(delegate) {}

  ~Impl() {
    // A first notification still on its way has no id yet; the answer in Notify finds the object
    // gone and closes it there.
    if (id_ != 0) CloseOnServer(bus_, id_);
  }

  void Show(Content content) {
    // A later Show overrides a Close that still waits for the answer.
    close_when_shown_ = false;
    if (!Subscribe()) return delegate_.OnNotificationFailed();
    // The server's answer gives the id that the next one replaces.
    if (showing_) {
      // Only the latest waits: if A, B and C are shown in quick succession, C replaces B here, and
      // B never reaches the server or the delegate.
      queued_ = std::move(content);
      return;
    }
    // Set before the capabilities are asked for, so that a Show during that question queues as
    // well.
    showing_ = true;
    // The answer is kept for the life of the object. A failed question leaves it empty, and the
    // next Show asks again.
    if (body_markup_) return Notify(content);

    // Whether the server reads the body as markup, which must then be escaped.
    auto on_capabilities = [bus = bus_, alive = weak_factory_.GetWeakPtr(),
                            content =
                                std::move(content)](GAsyncResult* result) {
      // The call is finished even if the object has gone, so that its reply is freed.
      const VariantPtr reply(
          g_dbus_connection_call_finish(bus, result, nullptr));
      if (!alive) return;
      if (!reply) return alive->OnShown(nullptr);
      alive->body_markup_ = HasCapability(reply.get(), "body-markup");
      alive->Notify(content);
    };
    base::CallAsync(g_dbus_connection_call, bus_, kNotifications.name,
                    kNotifications.path, kNotifications.interface,
                    "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                    G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
                    nullptr)(std::move(on_capabilities));
  }

  // Until the answer comes there is no id to close by, so a showing under way goes ahead and
  // OnShown closes it.
  void Close() {
    queued_.reset();
    if (showing_) {
      close_when_shown_ = true;
    } else if (id_ != 0) {
      // `id_` stays set, so that the server's closing signal still matches and OnClosed reports
      // it.
      CloseOnServer(bus_, id_);
    }
  }

 private:
  // Without a bus, `bus_` stays null and the next Show tries again.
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

  void Notify(const Content& content) {
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE_VARDICT);
    GVariant* const image_data = NewImageData(content.icon);
    if (image_data)
      g_variant_builder_add(&hints, "{sv}", "image-data", image_data);
    const std::string& body = content.body;
    // `body_markup_` must be set by now, as Show sees to. Both branches return memory for g_free,
    // hence the copy of a body that needs no escaping.
    const base::GCharPtr escaped_body(
        *body_markup_ ? g_markup_escape_text(body.c_str(), body.size())
                      : g_strdup(body.c_str()));
    const char* const actions[] = {kDefaultAction, "Open", nullptr};

    // An `id_` of 0 asks for a new notification, any other replaces that one. The -1 leaves the
    // time it stays up to the server.
    base::CallAsync(
        g_dbus_connection_call, bus_, kNotifications.name, kNotifications.path,
        kNotifications.interface, "Notify",
        g_variant_new("(susss^asa{sv}i)", content.application.c_str(), id_,
                      image_data ? "" : "dialog-information",
                      content.title.c_str(), escaped_body.get(), actions,
                      &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr)(
        [bus = bus_, alive = weak_factory_.GetWeakPtr()](GAsyncResult* result) {
          const VariantPtr reply(
              g_dbus_connection_call_finish(bus, result, nullptr));
          if (alive) return alive->OnShown(reply.get());
          // Its owner went while it was on its way.
          if (reply) {
            guint32 id;
            g_variant_get(reply.get(), "(u)", &id);
            CloseOnServer(bus, id);
          }
        });
  }

  // A failure drops the queued content too, but keeps `id_`, as an earlier notification may still
  // be up.
  void OnShown(GVariant* reply) {
    showing_ = false;
    if (!reply) {
      queued_.reset();
      return delegate_.OnNotificationFailed();
    }
    g_variant_get(reply, "(u)", &id_);
    if (std::exchange(close_when_shown_, false)) CloseOnServer(bus_, id_);
    // The delegate may destroy this.
    const auto alive = weak_factory_.GetWeakPtr();
    delegate_.OnNotificationShown();
    if (alive && queued_) Show(*std::exchange(queued_, std::nullopt));
  }

  void OnActionInvoked(GVariant* parameters) {
    guint32 id;
    const char* action;
    g_variant_get(parameters, "(u&s)", &id, &action);
    // The signal also tells of other programs' notifications. The test for 0 matters because `id_`
    // is 0 when nothing shows.
    if (id != id_ || id == 0 || !g_str_equal(action, kDefaultAction)) return;
    // The server leaves it open. Its closing is then no event.
    id_ = 0;
    CloseOnServer(bus_, id);
    delegate_.OnNotificationClicked();
  }

  void OnClosed(GVariant* parameters) {
    guint32 id, reason;
    g_variant_get(parameters, "(uu)", &id, &reason);
    if (id != id_ || id == 0) return;
    // Cleared before the delegate hears of it, so that a Show from there opens a new notification.
    // The delegate comes last, since it may destroy this.
    id_ = 0;
    using CloseReason = NotificationDelegate::CloseReason;
    // Reason 2 becomes kDismissed; 0, 4 or 9 becomes kOther.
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
  // Whether the server has yet to answer a showing.
  bool showing_ = false;
  // Never set while something is queued: Close empties the queue, and Show clears this.
  bool close_when_shown_ = false;
  // The one to show once the server has answered.
  std::optional<Content> queued_;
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
  impl_->Show({application, title, body, icon});
}

void Notification::Close() { impl_->Close(); }

}  // namespace desktop
