// Starts the loads that the application asks for, in a fresh renderer if the
// page's own one hangs.

#pragma once

#include <webkit2/webkit2.h>

#include <deque>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/renderer_deadline.h"
#include "platform/engine/page.h"

namespace engine {

class Navigator {
 public:
  Navigator(Page& page, WebKitWebView* view);

  void LoadURL(const Page::LoadParams& params);
  void Stop();

  // Whether a load has been asked for that the renderer has yet to start.
  bool has_pending_load() const { return pending_.has_value(); }

  // Whether a navigation of the main frame to `uri` is due to LoadURL. That is
  // true once for each call.
  bool ClaimNavigation(const char* uri);

 private:
  void RefuseInvalidURL(const base::Url& url);
  void StartPendingLoad();
  void ReplaceRenderer();
  void ForgetPendingLoad();

  Page& page_;
  WebKitWebView* const view_;
  std::optional<Page::LoadParams> pending_;
  std::deque<std::string> requested_uris_;
  RendererDeadline deadline_;
  base::Signals signals_;
  base::WeakPtrFactory<Navigator> weak_factory_{this};
};

}  // namespace engine
