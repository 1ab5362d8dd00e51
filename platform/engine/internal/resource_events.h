// Tells a page's observers of the responses and redirects to its requests, and
// of the sub-frames whose documents fail to load.

#pragma once

#include <webkit2/webkit2.h>

#include <map>
#include <set>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"

namespace engine {

class ResourceEvents {
 public:
  ResourceEvents(Page& page, WebKitWebView* view);

 private:
  struct Load {
    ResourceResponse details;
    bool is_sub_frame = false;
    bool has_response = false;
    base::Signals signals;
  };

  void NoteSubFrameNavigation(WebKitPolicyDecision* decision);
  void OnStarted(WebKitWebResource* resource, WebKitURIRequest* request);
  void OnRedirect(Load& load, WebKitURIRequest* request,
                  WebKitURIResponse* response);
  void OnResponse(Load& load, WebKitURIResponse* response);
  void OnFailed(const Load& load, const GError* error);

  Page& page_;
  WebKitWebView* const view_;
  // Of the sub-frame navigations whose requests have yet to start.
  std::multiset<std::string> sub_frame_uris_;
  std::map<WebKitWebResource*, Load> loads_;
  base::Signals signals_;
};

}  // namespace engine
