/*
 * Passes on UPower's changes of power source and logind's announcements of sleep, and holds a
 * logind lock that delays sleep until the observer has prepared. The bus and the lock are obtained
 * on the power thread, and the replies are bound weakly, so they are dropped once the monitor is
 * gone. The lock is asked for on connecting, let go after OnSuspend, and asked for again on
 * waking.
 */
#include "platform/desktop/power_monitor.h"

#include <optional>

#include "platform/base/weak_ptr.h"
#include "platform/desktop/internal/power_services.h"

namespace desktop {
namespace {

constexpr BusObject kPowerProperties = {
    G_BUS_TYPE_SYSTEM, "org.freedesktop.UPower", "/org/freedesktop/UPower",
    "org.freedesktop.DBus.Properties"};

}  // namespace

class PowerMonitor::Impl {
 public:
  explicit Impl(PowerObserver& observer) : observer_(observer) {
    PowerThread().PostTaskAndReply([] { return GetBus(G_BUS_TYPE_SYSTEM); },
                                   weak_factory_.Bind(&Impl::OnConnected));
  }

 private:
  void OnConnected(GDBusConnection* bus) {
    if (!bus) return;
    power_source_.emplace(bus, kPowerProperties, "PropertiesChanged",
                          "(sa{sv}as)",
                          weak_factory_.Bind(&Impl::OnPropertiesChanged));
    sleep_.emplace(bus, kLoginManager, "PrepareForSleep", "(b)",
                   weak_factory_.Bind(&Impl::OnPrepareForSleep));
    DelayNextSleep();
  }

  void OnPropertiesChanged(GVariant* parameters) {
    const VariantPtr changes(g_variant_get_child_value(parameters, 1));
    gboolean on_battery;
    // The signal carries only what changed, so most other properties' changes end here without a
    // call.
    if (g_variant_lookup(changes.get(), "OnBattery", "b", &on_battery))
      observer_.OnPowerStateChange(on_battery);
  }

  void OnPrepareForSleep(GVariant* parameters) {
    gboolean is_suspending;
    g_variant_get(parameters, "(b)", &is_suspending);
    if (is_suspending) {
      // Closing the descriptor lets the system sleep. As a local it closes after OnSuspend
      // returns, even if the observer destroys the monitor.
      const base::ScopedFd released_on_return = std::move(delay_lock_);
      observer_.OnSuspend();
    } else {
      // Comes before the observer's call, which may destroy this.
      DelayNextSleep();
      observer_.OnResume();
    }
  }

  void DelayNextSleep() {
    PowerThread().PostTaskAndReply(
        [] { return Inhibit("sleep", "delay", "Preparing for sleep"); },
        weak_factory_.Bind(&Impl::SetDelayLock));
  }

  void SetDelayLock(base::ScopedFd lock) { delay_lock_ = std::move(lock); }

  PowerObserver& observer_;
  std::optional<BusSubscription> power_source_;
  std::optional<BusSubscription> sleep_;
  base::ScopedFd delay_lock_;
  base::WeakPtrFactory<Impl> weak_factory_{this};
};

PowerMonitor::PowerMonitor(PowerObserver& observer)
    : impl_(std::make_unique<Impl>(observer)) {}

PowerMonitor::~PowerMonitor() = default;

}  // namespace desktop
