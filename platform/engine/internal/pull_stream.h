// A GInputStream whose asynchronous reads are answered by a function.

#pragma once

#include <gio/gio.h>

#include <functional>
#include <span>

#include "platform/base/glib_ptr.h"

namespace engine {

// The function returns through `task` how much of `buffer` it has filled.
using PullFunction =
    std::function<void(std::span<char> buffer, base::GObjectPtr<GTask> task)>;

base::GObjectPtr<GInputStream> NewPullStream(PullFunction pull);

}  // namespace engine
