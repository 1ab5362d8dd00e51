// Connections to the message buses, calls on them, and their signals.

#pragma once

#include <gio/gio.h>

#include <functional>

#include "platform/base/glib_ptr.h"

namespace desktop {

using VariantPtr = base::CPtr<GVariant, g_variant_unref>;

// How long a desktop service gets to answer. Belongs to the mechanism: it keeps
// a hung service from hanging us.
inline constexpr int kBusTimeoutMs = 5000;

struct BusObject {
  GBusType bus;
  const char* name;
  const char* path;
  const char* interface;
};

// Null if there is no such bus. It blocks. Unlike GLib's default, losing the
// bus later does not end the process.
GDBusConnection* GetBus(GBusType type);

// Null on failure. It blocks, and adopts floating `parameters`.
VariantPtr CallMethod(const BusObject& object, const char* method,
                      GVariant* parameters, const char* reply_type,
                      GUnixFDList** descriptors = nullptr);

// Passes the parameters of a signal to a callback, on the current thread's
// loop. A signal whose parameters are not of `type` is ignored.
class BusSubscription {
 public:
  BusSubscription(GDBusConnection* bus, const BusObject& object,
                  const char* signal, const char* type,
                  std::function<void(GVariant*)> callback);
  BusSubscription(const BusSubscription&) = delete;
  ~BusSubscription() { g_dbus_connection_signal_unsubscribe(bus_, id_); }

 private:
  GDBusConnection* const bus_;
  guint id_;
};

}  // namespace desktop
