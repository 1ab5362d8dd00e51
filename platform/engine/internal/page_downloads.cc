#include "platform/engine/internal/page_downloads.h"

#include "platform/engine/internal/engine_download.h"
#include "platform/engine/internal/job_download.h"

namespace engine {
namespace {

// WebKit would drop it, where a browser saves it.
bool ShouldDownload(WebKitResponsePolicyDecision* decision) {
  return !webkit_response_policy_decision_is_mime_type_supported(decision);
}

}  // namespace

PageDownloads::PageDownloads(Page& page, WebKitWebView* view) {
  // A page has a web context of its own, so every download there is its.
  signals_.Connect(webkit_web_view_get_context(view), "download-started",
                   [&page](WebKitDownload* download) {
                     EngineDownload::Start(page, download);
                   });
  signals_.Connect(
      view, "decide-policy",
      [&page](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
        auto* const response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (!ShouldDownload(response)) return false;
        const base::Url url(webkit_uri_request_get_uri(
            webkit_response_policy_decision_get_request(response)));
        // WebKit would end the load there, and start no download at all.
        if (JobDownload::IsNeeded(page.browser_context(), url)) {
          webkit_policy_decision_ignore(decision);
          JobDownload::Start(page, url);
          return true;
        }
        webkit_policy_decision_download(decision);
        return true;
      });
}

}  // namespace engine
