// Holds back the draws of a page's view until its first document has come.
//
// WebKit draws a view that has nothing from its renderer yet by asking the
// renderer for a frame and blocking the UI thread until one comes, for up to
// half a second. A renderer that has just started cannot paint before the UI
// thread has answered it (its connection to the network process, the policy
// of its first navigation, the first document when one of our schemes serves
// it), so the two wait on each other until WebKit gives up. A renderer that is
// still being launched when the window first draws is not waited for; one that
// took a spare, or any renderer that a later draw finds starting, would be.
// Until the first document has come there is nothing of the page's to draw.
// Owned by Page::Impl, on the UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"

namespace engine {

class DrawHold {
 public:
  explicit DrawHold(WebKitWebView* view);

 private:
  void Release();

  WebKitWebView* const view_;
  base::Signals signals_;
};

}  // namespace engine
