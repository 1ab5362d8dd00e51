// Turns the responses of a page that are to be saved into downloads of its
// context: those that the server marks as attachments, and those that WebKit
// cannot show.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"

namespace engine {

class PageDownloads {
 public:
  PageDownloads(Page& page, WebKitWebView* view);

 private:
  base::Signals signals_;
};

}  // namespace engine
