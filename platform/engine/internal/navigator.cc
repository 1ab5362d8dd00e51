/*
 * Turns loads into a PendingLoad, a URL with a closure that makes the request and can be run
 * again. Request keeps it in pending_ while the probe watches the renderer, and in uncommitted_
 * until WebKit reports a commit or a failure. If the renderer hangs, ReplaceRenderer ends it and
 * runs the closure again; if it dies, RetryUncommittedLoad does. The probe relies on pending_
 * being set, so ForgetPendingLoad drops both together.
 */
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
  // Only what HttpHeaders has kept reaches libsoup. A name given twice ends up with its last
  // value, since each replaces the one before.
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

  // The first colon divides a line, so "X-Time: 10:30" gives the value "10:30"; a line without one
  // is skipped.
  for (std::string_view line : base::SplitString(params.extra_headers, '\n')) {
    if (const size_t colon = line.find(':'); colon != line.npos)
      AddHeader(headers, line.substr(0, colon), line.substr(colon + 1));
  }
  // Set after the extra headers, so it wins over a Referer given among them.
  if (params.referrer.is_valid())
    AddHeader(headers, "Referer", params.referrer.spec());
  return request;
}

}  // namespace

Navigator::Navigator(Page& page, WebKitWebView* view)
    : view_(view),
      probe_(
          view, [this] { ReplaceRenderer(); }, [] {}) {
  Observe(&page);
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    // While a requested URI is still unclaimed, the load that starts is taken for an earlier one,
    // and the probe goes on.
    if (event == WEBKIT_LOAD_STARTED && requested_uris_.empty())
      ForgetPendingLoad();
    if (event == WEBKIT_LOAD_COMMITTED) uncommitted_.reset();
  });
  signals_.Connect(view, "notify::is-loading", [this](GParamSpec*) {
    if (!webkit_web_view_is_loading(view_)) ForgetPendingLoad();
  });
  signals_.Connect(view, "load-failed",
                   [this](WebKitLoadEvent, const char*, GError*) {
                     uncommitted_.reset();
                     return false;
                   });
}

void Navigator::LoadURL(const Page::LoadParams& params) {
  has_retried_ = false;
  if (!params.url.is_valid()) {
    RefuseLoad(params.url, net::ERR_INVALID_URL);
  } else if (params.url.scheme() == "javascript") {
    // It runs in the current document, and nothing loads.
    webkit_web_view_load_uri(view_, params.url.spec().c_str());
  } else {
    Request({params.url, [this, params] {
               const auto request = NewRequest(params);
               // As WebKit spells it.
               requested_uris_.push_back(
                   webkit_uri_request_get_uri(request.get()));
               webkit_web_view_load_request(view_, request.get());
             }});
  }
}

void Navigator::GoToOffset(int offset) {
  has_retried_ = false;
  // WebKit's own "back" skips the entries that script made without a gesture.
  auto* const found = webkit_back_forward_list_get_nth_item(
      webkit_web_view_get_back_forward_list(view_), offset);
  if (!found) return;
  // The closure may run again after the renderer has been replaced, so it holds its own reference
  // to the entry.
  const std::shared_ptr<WebKitBackForwardListItem> item(g_object_ref(found),
                                                        g_object_unref);
  Request({base::Url(webkit_back_forward_list_item_get_uri(found)),
           [this, item] { page()->impl().history().GoTo(item.get()); }});
}

void Navigator::Stop() {
  ForgetPendingLoad();
  webkit_web_view_stop_loading(view_);
}

bool Navigator::ClaimNavigation(const char* uri) {
  const auto requested = std::ranges::find(requested_uris_, uri);
  if (requested == requested_uris_.end()) return false;
  // Requests older than the match were overtaken and go with it: with A, B and C waiting, a claim
  // of B leaves C.
  requested_uris_.erase(requested_uris_.begin(), requested + 1);
  return true;
}

void Navigator::RefuseLoad(const base::Url& url, int error) {
  ForgetPendingLoad();
  base::TaskRunner::Current()->PostTask(
      weak_factory_.Bind(&Navigator::ReportRefusal, url, error));
}

void Navigator::ReportRefusal(const base::Url& url, int error) {
  page()->impl().load_events().ReportRefusedLoad(ToLoadError(url, error));
}

bool Navigator::RetryUncommittedLoad() {
  // The order matters: a call with nothing uncommitted does not use up the one retry.
  if (!uncommitted_ || std::exchange(has_retried_, true)) return false;
  Request(*uncommitted_);
  return true;
}

void Navigator::Request(const PendingLoad& load) {
  // Even a renderer that is known to hang gets its time: it may be about to
  // recover, and the document may have work to save.
  if (page()->impl().load_events().has_document()) probe_.Check();
  pending_ = load;
  uncommitted_ = load;
  load.request();
}

void Navigator::ReplaceRenderer() {
  // Copied, because ForgetPendingLoad destroys the original.
  const PendingLoad load = *pending_;
  const auto alive = weak_factory_.GetWeakPtr();
  ForgetPendingLoad();
  // The ended renderer will claim none of these, and a leftover would keep the next start from
  // clearing pending_.
  requested_uris_.clear();
  webkit_web_view_terminate_web_process(view_);
  // An observer may have asked for another load by now.
  if (alive && !pending_) Request(load);
}

void Navigator::ForgetPendingLoad() {
  pending_.reset();
  probe_.Cancel();
}

void Navigator::NavigationEntryCommitted(const base::Url& url, bool is_in_page,
                                         bool did_replace_entry) {
  // A move within the document commits without a load-started signal. The URL is compared so that
  // a step the page's script takes meanwhile does not end the wait.
  if (is_in_page && pending_ && pending_->url == url) ForgetPendingLoad();
}

}  // namespace engine
