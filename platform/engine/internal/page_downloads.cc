#include "platform/engine/internal/page_downloads.h"

#include "platform/engine/internal/download_item_impl.h"

namespace engine {
namespace {

// WebKit would drop it, where a browser saves it. Other schemes than these
// reach WebKit's downloads through no network, and fail there.
bool ShouldDownload(WebKitResponsePolicyDecision* decision) {
  if (webkit_response_policy_decision_is_mime_type_supported(decision)) {
    return false;
  }
  const char* uri = webkit_uri_response_get_uri(
      webkit_response_policy_decision_get_response(decision));
  const base::GCharPtr scheme(g_uri_parse_scheme(uri));
  return scheme && (g_str_equal(scheme.get(), "http") ||
                    g_str_equal(scheme.get(), "https"));
}

}  // namespace

PageDownloads::PageDownloads(Page& page, WebKitWebView* view) {
  // A page has a web context of its own, so every download there is its.
  signals_.Connect(webkit_web_view_get_context(view), "download-started",
                   [&page](WebKitDownload* download) {
                     DownloadItem::Impl::Start(page, download);
                   });
  signals_.Connect(
      view, "decide-policy",
      [](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE ||
            !ShouldDownload(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
          return false;
        }
        webkit_policy_decision_download(decision);
        return true;
      });
}

}  // namespace engine
