// What the power monitor and the power-save blocker share.

#pragma once

#include <string>

#include "platform/base/scoped_fd.h"
#include "platform/base/task_runner.h"
#include "platform/desktop/internal/dbus.h"

namespace desktop {

inline constexpr BusObject kLoginManager = {
    G_BUS_TYPE_SYSTEM, "org.freedesktop.login1", "/org/freedesktop/login1",
    "org.freedesktop.login1.Manager"};

// Where calls to the services block, one after the other.
base::TaskRunner& PowerThread();

// Asks logind to "block" or "delay" `what` for as long as the result is open.
// Invalid if it refuses or is not there.
base::ScopedFd Inhibit(const char* what, const char* mode,
                       const std::string& reason);

}  // namespace desktop
