// Tells a page's observers how its loads progress. Each load of the main frame
// starts and stops once, and finishes or fails in between unless the renderer
// dies.

#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class LoadEvents {
 public:
  LoadEvents(Page& page, WebKitWebView* view, FrameScripts& scripts);

  // Whether a live renderer shows a document.
  bool has_document() const { return has_document_; }
  bool is_crashed() const { return is_crashed_; }
  bool is_loading() const { return phase_ < Phase::kEnded; }
  bool is_provisional() const { return phase_ == Phase::kProvisional; }
  // Whether the document that WebKit committed last is one that no load
  // commits: the blank one of a load that it refused, or the body of a
  // redirect that it would not follow.
  bool is_hidden_commit() const { return is_hidden_commit_; }
  // Of the latest load, before any redirect.
  const base::Url& started_url() const { return started_url_; }

  // Goes through the events of a load that WebKit is never asked for.
  void ReportRefusedLoad(const LoadError& error);
  // WebKit follows a redirect of the main frame only to http(s). The load goes
  // on to `target` when WebKit gives up on it.
  void FollowRedirect(const base::Url& target) { redirect_target_ = target; }

 private:
  enum class Phase { kProvisional, kParsing, kParsed, kEnded, kIdle };

  void OnLoadChanged(WebKitLoadEvent event);
  // Whether the failure of `uri` is a redirect to go on with.
  bool TakeRedirect(const base::Url& uri);
  void OnStarted();
  void OnCommitted();
  void OnDomReady();
  void OnFailed(const LoadError& error);
  void OnFinished();
  void OnStopped();
  void OnRendererTerminated(WebKitWebProcessTerminationReason reason);

  Page& page_;
  WebKitWebView* const view_;
  Phase phase_ = Phase::kIdle;
  base::Url started_url_;
  bool has_document_ = false;
  bool is_crashed_ = false;
  bool is_hidden_commit_ = false;
  std::optional<base::Url> redirect_target_;
  // The load given up on still finishes.
  bool skips_finish_ = false;
  base::Signals signals_;
};

}  // namespace engine
