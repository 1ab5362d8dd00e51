#include "platform/engine/internal/navigator.h"

#include <algorithm>

#include "platform/base/strings.h"
#include "platform/engine/internal/load_errors.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/net/net_errors.h"

namespace engine {
namespace {

void AddHeader(SoupMessageHeaders* headers, std::string_view name,
               std::string_view value) {
  net::HttpHeaders valid;
  valid.Add(base::TrimWhitespace(name), base::TrimWhitespace(value));
  for (const auto& field : valid) {
    soup_message_headers_replace(headers, field.name.c_str(),
                                 field.value.c_str());
  }
}

base::GObjectPtr<WebKitURIRequest> NewRequest(const Page::LoadParams& params) {
  // Only a request for http is given headers, but it keeps them for any URL.
  base::GObjectPtr<WebKitURIRequest> request(
      webkit_uri_request_new("http://localhost/"));
  auto* const headers = webkit_uri_request_get_http_headers(request.get());
  webkit_uri_request_set_uri(request.get(), params.url.spec().c_str());

  for (std::string_view line : base::SplitString(params.extra_headers, '\n')) {
    if (const size_t colon = line.find(':'); colon != line.npos)
      AddHeader(headers, line.substr(0, colon), line.substr(colon + 1));
  }
  if (params.referrer.is_valid())
    AddHeader(headers, "Referer", params.referrer.spec());
  return request;
}

}  // namespace

Navigator::Navigator(Page& page, WebKitWebView* view)
    : page_(page), view_(view) {
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_STARTED && requested_uris_.empty())
      ForgetPendingLoad();
  });
  // A load within the document, or one that it vetoes, never starts.
  signals_.Connect(view, "notify::is-loading", [this](GParamSpec*) {
    if (!webkit_web_view_is_loading(view_)) ForgetPendingLoad();
  });
}

void Navigator::LoadURL(const Page::LoadParams& params) {
  if (!params.url.is_valid()) {
    base::TaskRunner::Current()->PostTask(
        weak_factory_.Bind(&Navigator::RefuseInvalidURL, params.url));
    return;
  }
  pending_ = params;
  // Even a renderer that is known to hang gets its time: it may be about to
  // recover, and the document may have work to save.
  if (page_.impl().load_events().has_document() && !deadline_.IsRunning())
    deadline_.Start([this] { ReplaceRenderer(); });
  StartPendingLoad();
}

void Navigator::Stop() {
  ForgetPendingLoad();
  webkit_web_view_stop_loading(view_);
}

bool Navigator::ClaimNavigation(const char* uri) {
  const auto requested = std::ranges::find(requested_uris_, uri);
  if (requested == requested_uris_.end()) return false;
  requested_uris_.erase(requested_uris_.begin(), requested + 1);
  return true;
}

void Navigator::RefuseInvalidURL(const base::Url& url) {
  page_.impl().load_events().ReportRefusedLoad(
      ToLoadError(url, net::ERR_INVALID_URL));
}

void Navigator::StartPendingLoad() {
  const auto request = NewRequest(*pending_);
  // As WebKit spells it.
  requested_uris_.push_back(webkit_uri_request_get_uri(request.get()));
  webkit_web_view_load_request(view_, request.get());
}

void Navigator::ReplaceRenderer() {
  const Page::LoadParams params = *pending_;
  const auto alive = weak_factory_.GetWeakPtr();
  ForgetPendingLoad();
  requested_uris_.clear();
  webkit_web_view_terminate_web_process(view_);
  // An observer may have asked for another load by now.
  if (alive && !pending_) LoadURL(params);
}

void Navigator::ForgetPendingLoad() {
  pending_.reset();
  deadline_.Stop();
}

}  // namespace engine
