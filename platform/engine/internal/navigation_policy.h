// Asks a page's delegate about the navigations and the windows that the page
// itself wants. No window is ever opened.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class NavigationPolicy {
 public:
  NavigationPolicy(Page& page, WebKitWebView* view, FrameScripts& scripts);

 private:
  // True if it has refused the navigation.
  bool OnDecidePolicy(WebKitPolicyDecision* decision,
                      WebKitPolicyDecisionType type);
  bool AllowNavigation(WebKitNavigationAction* action);
  void RequestWindow(WebKitNavigationAction* action,
                     const std::string& frame_name);
  bool LeavesDocument(WebKitNavigationAction* action) const;

  Page& page_;
  // The second argument of the window.open call that is under way.
  std::string opened_frame_name_;
  base::Signals signals_;
};

}  // namespace engine
