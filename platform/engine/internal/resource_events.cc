/*
 * Follows the view's resource loads and reports their redirects, their responses and the failures
 * of subframes to the page's observers. Each load has an entry from "resource-load-started" to
 * "finished", whose details always describe the latest request. WebKit's resource signals do not
 * say which load is a subframe's document, so "decide-policy" notes the URI beforehand and
 * OnStarted matches it.
 */
#include "platform/engine/internal/resource_events.h"

#include "platform/engine/hooks/navigation_frame.h"
#include "platform/engine/internal/load_errors.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

// WebKit has no headers for what is not http.
net::HttpHeaders ToHttpHeaders(SoupMessageHeaders* source) {
  net::HttpHeaders headers;
  if (!source) return headers;
  SoupMessageHeadersIter iterator;
  soup_message_headers_iter_init(&iterator, source);
  for (const char *name, *value;
       soup_message_headers_iter_next(&iterator, &name, &value);) {
    headers.Add(name, value);
  }
  return headers;
}

void ReadRequest(WebKitURIRequest* request, ResourceResponse& details) {
  const char* method = webkit_uri_request_get_http_method(request);
  details.url = base::Url(webkit_uri_request_get_uri(request));
  details.method = method ? method : "GET";
  // Only the fields of the request are overwritten, so original_url survives a redirect.
  details.referrer = ToHttpHeaders(webkit_uri_request_get_http_headers(request))
                         .Get("Referer")
                         .value_or("");
}

void ReadResponse(Page& page, WebKitURIResponse* response,
                  ResourceResponse& details) {
  details.status_code = webkit_uri_response_get_status_code(response);
  // Judged by the scheme alone, so it is also true of an http response that came from WebKit's
  // cache.
  details.used_socket =
      details.url.scheme() == "http" || details.url.scheme() == "https";
  // WebKit joins the lines of a name, and keeps few of a redirect's; the
  // gateway saw them all. A response from WebKit's cache it never saw.
  auto sent = details.used_socket ? page.impl().network().TakeResponseHeaders(
                                        details.url, details.status_code)
                                  : std::nullopt;
  details.headers =
      sent ? std::move(*sent)
           : ToHttpHeaders(webkit_uri_response_get_http_headers(response));
}

}  // namespace

ResourceEvents::ResourceEvents(Page& page, WebKitWebView* view)
    : page_(page), view_(view) {
  signals_.Connect(
      view, "decide-policy",
      [this](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
          NoteSubFrameNavigation(decision);
        // Only observes; the decision is left to the other handlers.
        return false;
      });
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    // Drops the URIs of the previous document's subframes that never began to load, which could
    // otherwise mark an unrelated load.
    if (event == WEBKIT_LOAD_COMMITTED) sub_frame_uris_.clear();
  });
  signals_.Connect(
      view, "resource-load-started",
      [this](WebKitWebResource* resource, WebKitURIRequest* request) {
        OnStarted(resource, request);
      });
  // No "finished" is to be expected from a renderer that has ended.
  signals_.Connect(
      view, "web-process-terminated",
      [this](WebKitWebProcessTerminationReason) { loads_.clear(); });
}

void ResourceEvents::NoteSubFrameNavigation(WebKitPolicyDecision* decision) {
  auto* const action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A redirect continues a load that was noted under its first URI, and OnStarted skips "about:"
  // pages, so noting either would leave a URI that nothing takes out.
  if (!hooks::NavigatesMainFrame(action) &&
      !webkit_navigation_action_is_redirect(action) &&
      !g_str_has_prefix(uri, "about:")) {
    sub_frame_uris_.emplace(uri);
  }
}

void ResourceEvents::OnStarted(WebKitWebResource* resource,
                               WebKitURIRequest* request) {
  if (g_str_has_prefix(webkit_uri_request_get_uri(request), "about:")) return;
  // The handlers below keep this reference, so the entry must stay in place until "finished"
  // erases it.
  Load& load = loads_[resource] = {};
  ReadRequest(request, load.details);
  load.details.original_url = load.details.url;
  load.details.is_main_frame =
      resource == webkit_web_view_get_main_resource(view_);
  // Taking the URI out lets one navigation mark one load; a later image or script with the same
  // URI is not mistaken for a frame.
  load.is_sub_frame =
      !sub_frame_uris_.extract(webkit_uri_request_get_uri(request)).empty();

  load.signals.Connect(
      resource, "sent-request",
      [this, &load](WebKitURIRequest* request, WebKitURIResponse* redirect) {
        // With a redirect response, the request is the one that follows it. Without one, it is the
        // same load's request as finally sent, which may differ from the one it started with.
        if (redirect) {
          OnRedirect(load, request, redirect);
        } else {
          ReadRequest(request, load.details);
        }
      });
  load.signals.Connect(
      resource, "notify::response", [this, &load, resource](GParamSpec*) {
        OnResponse(load, webkit_web_resource_get_response(resource));
      });
  load.signals.Connect(resource, "failed",
                       [this, &load](GError* error) { OnFailed(load, error); });
  // This follows a failure as well.
  load.signals.Connect(resource, "finished",
                       [this, resource] { loads_.erase(resource); });
}

void ResourceEvents::OnRedirect(Load& load, WebKitURIRequest* request,
                                WebKitURIResponse* response) {
  // Copied before the load moves on to its next request. If A answers 302 and leads to B,
  // observers get details with A's URL and status 302, then B's URL, and load.details describes B
  // from there on.
  ResourceResponse redirect = load.details;
  ReadResponse(page_, response, redirect);
  ReadRequest(request, load.details);
  page_.observers().Notify(&PageObserver::DidGetRedirect, redirect,
                           base::Url(load.details.url));
}

void ResourceEvents::OnResponse(Load& load, WebKitURIResponse* response) {
  // Decides how OnFailed reports a later failure. A redirect does not count as a response here.
  load.has_response = true;
  ResourceResponse details = load.details;
  ReadResponse(page_, response, details);
  page_.observers().Notify(&PageObserver::DidGetResponse, details);
}

void ResourceEvents::OnFailed(const Load& load, const GError* error) {
  // Failures of the main frame and of ordinary resources, such as images, are not reported from
  // here.
  if (!load.is_sub_frame) return;
  // A failure before any response is a provisional one; after a response, the load itself has
  // failed.
  page_.observers().Notify(load.has_response
                               ? &PageObserver::DidFailLoad
                               : &PageObserver::DidFailProvisionalLoad,
                           ToLoadError(page_, load.details.url, error));
}

}  // namespace engine
