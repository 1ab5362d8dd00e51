// Reports sleep, as logind announces it, and the power source, as UPower does.
// Without those services it stays silent. It lives on the UI thread, and may be
// destroyed from within a notification.

#pragma once

#include <memory>

namespace desktop {

class PowerObserver {
 public:
  virtual void OnPowerStateChange(bool on_battery) = 0;
  // The system waits for this to return, for a few seconds at most.
  virtual void OnSuspend() = 0;
  virtual void OnResume() = 0;

 protected:
  virtual ~PowerObserver() = default;
};

class PowerMonitor {
 public:
  explicit PowerMonitor(PowerObserver& observer);
  ~PowerMonitor();

 private:
  class Impl;

  const std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
