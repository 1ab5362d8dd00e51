/*
 * Holds off sleep through the session's screen saver service or a logind lock. The constructor and
 * destructor only post Acquire and Release to the power thread, and each task shares ownership of
 * the Inhibitor, which can thus outlive the blocker.
 */
#include "platform/desktop/power_save_blocker.h"

#include "platform/base/process.h"
#include "platform/desktop/internal/power_services.h"

namespace desktop {
namespace {

constexpr BusObject kScreenSaver = {
    G_BUS_TYPE_SESSION, "org.freedesktop.ScreenSaver",
    "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"};

}  // namespace

class PowerSaveBlocker::Inhibitor {
 public:
  void Acquire(Type type, const std::string& description) {
    if (type == Type::kPreventAppSuspension) {
      login_lock_ = Inhibit("sleep", "block", description);
      return;
    }
    // A session that never turns idle does not suspend by itself either.
    screen_saver_cookie_ = CallMethod(
        kScreenSaver, "Inhibit",
        g_variant_new("(ss)", base::GetExecutablePath().filename().c_str(),
                      description.c_str()),
        "(u)");
    // Without a cookie from the screen saver service, logind is asked to block both idleness and
    // sleep.
    if (!screen_saver_cookie_)
      login_lock_ = Inhibit("idle:sleep", "block", description);
  }

  // Undoes whichever of the two was obtained, or nothing. The cookie is kept as the whole "(u)"
  // reply, which serves unchanged as UnInhibit's arguments.
  void Release() {
    login_lock_.reset();
    if (screen_saver_cookie_)
      CallMethod(kScreenSaver, "UnInhibit", screen_saver_cookie_.get(), "()");
  }

 private:
  base::ScopedFd login_lock_;
  VariantPtr screen_saver_cookie_;
};

PowerSaveBlocker::PowerSaveBlocker(Type type, const std::string& description)
    : type_(type), inhibitor_(std::make_shared<Inhibitor>()) {
  PowerThread().PostTask(
      std::bind_front(&Inhibitor::Acquire, inhibitor_, type, description));
}

PowerSaveBlocker::~PowerSaveBlocker() {
  PowerThread().PostTask(std::bind_front(&Inhibitor::Release, inhibitor_));
}

}  // namespace desktop
