/*
 * Reaches desktop services over D-Bus, by blocking method calls and by signal subscriptions. A
 * call finds its connection through a process-wide cache with one entry per bus type, while a
 * subscription uses the connection its maker passes in. Failures come back as null, and a call
 * that fails on a connected bus also logs the service's name.
 */
#include "platform/desktop/internal/dbus.h"

#include <map>
#include <mutex>

#include "platform/base/logging.h"

namespace desktop {

GDBusConnection* GetBus(GBusType type) {
  base::GObjectPtr<GDBusConnection> bus(g_bus_get_sync(type, nullptr, nullptr));
  if (!bus) return nullptr;
  g_dbus_connection_set_exit_on_close(bus.get(), false);

  // Kept for good: services forget a client when its connection closes.
  static std::mutex mutex;
  static auto& buses = *new std::map<GBusType, decltype(bus)>;
  std::lock_guard lock(mutex);
  // For a type already stored, try_emplace leaves `bus` alone, so the extra reference goes with
  // the scope and the stored connection is returned.
  return buses.try_emplace(type, std::move(bus)).first->second.get();
}

VariantPtr CallMethod(const BusObject& object, const char* method,
                      GVariant* parameters, const char* reply_type,
                      GUnixFDList** descriptors) {
  // Sinking first frees floating parameters even when there is no bus. The call below takes over
  // only floating values, so this reference stays ours to drop.
  const VariantPtr owned(g_variant_ref_sink(parameters));
  GDBusConnection* const bus = GetBus(object.bus);
  if (!bus) return nullptr;
  base::CPtr<GError, g_error_free> error;
  VariantPtr reply(g_dbus_connection_call_with_unix_fd_list_sync(
      bus, object.name, object.path, object.interface, method, parameters,
      G_VARIANT_TYPE(reply_type), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
      nullptr, descriptors, nullptr, base::OutPtr(error)));
  if (!reply) LOG(WARNING) << object.name << ": " << error->message;
  return reply;
}

BusSubscription::BusSubscription(GDBusConnection* bus, const BusObject& object,
                                 const char* signal, const char* type,
                                 std::function<void(GVariant*)> callback)
    : bus_(bus) {
  using Handler = decltype(callback);
  // GLib deletes the handler through the last function once it is done with it, which may be after
  // unsubscribing. `type` is kept as a bare pointer and must outlive the subscription, as a
  // literal does.
  id_ = g_dbus_connection_signal_subscribe(
      bus, object.name, object.interface, signal, object.path, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const char*, const char*, const char*, const char*,
         GVariant* parameters,
         gpointer handler) { (*static_cast<Handler*>(handler))(parameters); },
      new Handler([type, callback = std::move(callback)](GVariant* parameters) {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE(type)))
          callback(parameters);
      }),
      [](gpointer handler) { delete static_cast<Handler*>(handler); });
}

}  // namespace desktop
