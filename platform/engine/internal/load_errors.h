// The network error code of a load that WebKit has failed.

#pragma once

#include <glib.h>

#include "platform/engine/page_observer.h"

namespace engine {

LoadError ToLoadError(Page& page, const base::Url& url, const GError* error);
LoadError ToLoadError(const base::Url& url, int net_error);

}  // namespace engine
