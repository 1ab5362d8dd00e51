// Carries the codes of platform/net through WebKit, which hands a GError of any
// domain back unchanged when a load fails.

#pragma once

#include <glib.h>

#include "platform/net/net_errors.h"

namespace engine {

inline GQuark NetErrorDomain() { return g_quark_from_static_string("net"); }

inline GError* NewNetError(int code) {
  return g_error_new_literal(NetErrorDomain(), code,
                             net::ErrorToShortString(code).c_str());
}

}  // namespace engine
