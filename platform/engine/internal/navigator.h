// Starts the loads that the application asks for, in a fresh renderer if the
// page's own one hangs, or if WebKit ends it before the load has committed.

#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <optional>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/renderer_probe.h"
#include "platform/engine/page.h"

namespace engine {

class Navigator : public PageObserver {
 public:
  // A load that has been asked for, and that the renderer has yet to start.
  struct PendingLoad {
    base::Url url;
    base::Closure request;
  };

  Navigator(Page& page, WebKitWebView* view);

  void LoadURL(const Page::LoadParams& params);
  // Does nothing if there is no entry at that distance from the current one.
  void GoToOffset(int offset);
  void Stop();

  const std::optional<PendingLoad>& pending_load() const { return pending_; }

  // Ends a load of the main frame that WebKit is not to make, soon after, with
  // `error`.
  void RefuseLoad(const base::Url& url, int error);

  // Whether a navigation of the main frame to `uri` is due to LoadURL. That is
  // true once for each call.
  bool ClaimNavigation(const char* uri);

  // After the page's renderer has ended with no word from WebKit: asks once
  // more for the load asked for last, if it has neither committed nor failed.
  // Answers whether it did.
  bool RetryUncommittedLoad();

 private:
  void ReportRefusal(const base::Url& url, int error);
  void Request(const PendingLoad& load);
  void ReplaceRenderer();
  void ForgetPendingLoad();

  // PageObserver: the ways in which a load ends without having started.
  void BeforeUnloadCancelled() override { ForgetPendingLoad(); }
  void NavigationEntryCommitted(const base::Url& url, bool is_in_page,
                                bool did_replace_entry) override;

  WebKitWebView* const view_;
  std::optional<PendingLoad> pending_;
  // The load asked for last, until it commits or fails.
  std::optional<PendingLoad> uncommitted_;
  bool has_retried_ = false;
  std::deque<std::string> requested_uris_;
  RendererProbe probe_;
  base::Signals signals_;
  base::WeakPtrFactory<Navigator> weak_factory_{this};
};

}  // namespace engine
