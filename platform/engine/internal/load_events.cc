/*
 * Turns WebKit's load signals and the scripts' reports into calls on the page's observers. A
 * single phase runs from kIdle through kProvisional, kParsing, kParsed and kEnded back to kIdle:
 * leaving kIdle sends DidStartLoading and returning to it sends DidStopLoading. A notification can
 * end the page, so methods that go on after one check a weak pointer first. A redirect that WebKit
 * gives up on leaves the phase alone, and its target is loaded in place of a report of failure.
 */
#include "platform/engine/internal/load_events.h"

#include "platform/engine/internal/load_errors.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/net/net_errors.h"

namespace engine {

LoadEvents::LoadEvents(Page& page, WebKitWebView* view, FrameScripts& scripts)
    : page_(page), view_(view) {
  signals_.Connect(view, "load-changed",
                   [this](WebKitLoadEvent event) { OnLoadChanged(event); });
  signals_.Connect(view, "load-failed",
                   [this](WebKitLoadEvent, const char* uri, GError* error) {
                     if (!TakeRedirect(base::Url(uri)))
                       OnFailed(ToLoadError(page_, base::Url(uri), error));
                     return true;  // No error page.
                   });
  signals_.Connect(view, "web-process-terminated",
                   [this](WebKitWebProcessTerminationReason reason) {
                     OnRendererTerminated(reason);
                   });
  scripts.OnReport("dom-ready", [this](const base::Value&) { OnDomReady(); });
  scripts.OnReport("sub-frame-loaded", [this](const base::Value&) {
    page_.observers().Notify(&PageObserver::DidFinishLoad, false);
  });
}

void LoadEvents::ReportRefusedLoad(const LoadError& error) {
  // A load that is under way goes on, and supplies the start and the stop.
  const bool is_alone = phase_ == Phase::kIdle;
  const auto page = page_.GetWeakPtr();
  if (is_alone) page->observers().Notify(&PageObserver::DidStartLoading);
  if (page)
    page->observers().Notify(&PageObserver::DidFailProvisionalLoad, error);
  if (page && is_alone) page->observers().Notify(&PageObserver::DidStopLoading);
}

bool LoadEvents::TakeRedirect(const base::Url& uri) {
  if (!redirect_target_ || *redirect_target_ != uri) return false;
  redirect_target_.reset();
  // The abandoned load still sends its finished event, which would otherwise reach OnFinished and
  // tell observers of a stop. phase_ is left as it is, so OnStarted for the target sends no second
  // start.
  skips_finish_ = true;
  // The same load goes on, so it neither stops nor starts again.
  base::TaskRunner::Current()->PostTask([page = page_.GetWeakPtr(), uri] {
    if (page) page->impl().navigator().LoadURL({.url = uri});
  });
  return true;
}

void LoadEvents::OnLoadChanged(WebKitLoadEvent event) {
  if (event == WEBKIT_LOAD_STARTED) {
    OnStarted();
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    OnCommitted();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    if (!std::exchange(skips_finish_, false)) OnFinished();
  }
}

void LoadEvents::OnStarted() {
  is_crashed_ = false;
  is_hidden_commit_ = false;
  started_url_ = base::Url(webkit_web_view_get_uri(view_));
  // A load that begins while another is under way goes back to kProvisional without a second
  // start.
  if (std::exchange(phase_, Phase::kProvisional) == Phase::kIdle)
    page_.observers().Notify(&PageObserver::DidStartLoading);
}

void LoadEvents::OnCommitted() {
  has_document_ = true;
  // WebKit shows the body of a redirect to data: before it gives up on it.
  const base::Url committed(webkit_web_view_get_uri(view_));
  if (phase_ == Phase::kProvisional) {
    if (const auto target = page_.impl().network().FindRedirect(committed);
        target && target->scheme() == "data") {
      is_hidden_commit_ = true;
      redirect_target_ = target;
      // The phase stays kProvisional, and the failure that follows is matched against the target
      // in TakeRedirect.
      return;
    }
  }
  // WebKit refuses some ports by showing a blank document, with no error.
  if (started_url_.port() != -1 &&
      g_str_equal(webkit_web_view_get_uri(view_), "about:blank") &&
      !page_.impl().navigator().pending_load()) {
    is_hidden_commit_ = true;
    // This moves the phase to kEnded, so the finished event then brings only DidStopLoading, with
    // no DomReady or DidFinishLoad.
    return OnFailed(ToLoadError(started_url_, net::ERR_UNSAFE_PORT));
  }
  phase_ = Phase::kParsing;
}

void LoadEvents::OnDomReady() {
  // Both the script's report and OnFinished lead here; the first to come moves the phase on, and
  // the second does nothing.
  if (phase_ != Phase::kParsing) return;
  phase_ = Phase::kParsed;
  page_.observers().Notify(&PageObserver::DomReady);
}

void LoadEvents::OnFailed(const LoadError& error) {
  // The phase before the exchange picks the call: a failure before the commit is provisional, a
  // later one is not.
  page_.observers().Notify(
      std::exchange(phase_, Phase::kEnded) == Phase::kProvisional
          ? &PageObserver::DidFailProvisionalLoad
          : &PageObserver::DidFailLoad,
      error);
}

void LoadEvents::OnFinished() {
  const auto page = page_.GetWeakPtr();
  OnDomReady();  // Some kinds of document report nothing.
  // After a failure the phase is already kEnded, so DidFinishLoad is left out and only the stop
  // follows.
  if (page && phase_ == Phase::kParsed) {
    phase_ = Phase::kEnded;
    page->observers().Notify(&PageObserver::DidFinishLoad, true);
  }
  if (page) OnStopped();
}

void LoadEvents::OnStopped() {
  if (std::exchange(phase_, Phase::kIdle) != Phase::kIdle)
    page_.observers().Notify(&PageObserver::DidStopLoading);
}

void LoadEvents::OnRendererTerminated(
    WebKitWebProcessTerminationReason reason) {
  has_document_ = false;
  // Set before observers hear of the stop, so one that asks is_crashed() then gets the new answer.
  // A renderer ended through the API does not count as crashed.
  is_crashed_ = reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API;
  const auto page = page_.GetWeakPtr();
  OnStopped();
  if (page && is_crashed_)
    page->observers().Notify(&PageObserver::RenderProcessGone);
}

}  // namespace engine
