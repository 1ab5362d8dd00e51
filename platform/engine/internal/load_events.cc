#include "platform/engine/internal/load_events.h"

namespace engine {

LoadEvents::LoadEvents(Page& page, WebKitWebView* view) : page_(page) {
  signals_.Connect(view, "load-changed",
                   [this](WebKitLoadEvent event) { OnLoadChanged(event); });
  signals_.Connect(view, "load-failed",
                   [this](WebKitLoadEvent, const char* uri, GError* error) {
                     OnLoadFailed(uri, error);
                     return true;  // No error page.
                   });
  signals_.Connect(view, "notify::title", [this](GParamSpec*) {
    const std::string title = page_.GetTitle();
    if (!title.empty())
      page_.observers().Notify(&PageObserver::TitleWasSet, title, true);
  });
  signals_.Connect(view, "web-process-terminated",
                   [this](WebKitWebProcessTerminationReason) {
                     page_.observers().Notify(&PageObserver::RenderProcessGone);
                   });
}

void LoadEvents::OnLoadChanged(WebKitLoadEvent event) {
  if (event == WEBKIT_LOAD_STARTED) {
    committed_ = failed_ = false;
    page_.observers().Notify(&PageObserver::DidStartLoading);
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    committed_ = true;
  } else if (event == WEBKIT_LOAD_FINISHED) {
    const auto page = page_.GetWeakPtr();
    if (!failed_) page->observers().Notify(&PageObserver::DidFinishLoad, true);
    if (page) page->observers().Notify(&PageObserver::DidStopLoading);
  }
}

void LoadEvents::OnLoadFailed(const char* uri, const GError* error) {
  failed_ = true;
  page_.observers().Notify(
      committed_ ? &PageObserver::DidFailLoad
                 : &PageObserver::DidFailProvisionalLoad,
      LoadError{error->code, error->message, base::Url(uri)});
}

}  // namespace engine
