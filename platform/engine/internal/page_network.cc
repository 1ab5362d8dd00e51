/*
 * Connects a page's web context and view to the browser context and the browser client. The
 * constructor sets language and cache, then connects two signals: one passes login requests to the
 * client, the other gives the client those navigations whose scheme nobody here handles. What is
 * known of a request beyond WebKit's own account comes from the browser context's journal, looked
 * up by page id. A process-wide set of live instances leads from such an id back to its page.
 */
#include "platform/engine/internal/page_network.h"

#include <set>

#include "platform/engine/browser_client.h"
#include "platform/engine/hooks/navigation_frame.h"
#include "platform/engine/internal/browser_context_impl.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/net/net_errors.h"

namespace engine {
namespace {

// Filled by the constructor and emptied by the destructor, so FindPage does not return a page
// whose PageNetwork is gone. There is no lock: use it from one thread.
std::set<PageNetwork*> g_instances;

const char* GetSchemeName(WebKitAuthenticationScheme scheme) {
  switch (scheme) {
    case WEBKIT_AUTHENTICATION_SCHEME_HTTP_DIGEST:
      return "digest";
    case WEBKIT_AUTHENTICATION_SCHEME_NTLM:
      return "ntlm";
    default:
      return "basic";
  }
}

// Without credentials the request goes on, and so shows the server's page.
void Answer(WebKitAuthenticationRequest* request,
            const std::optional<net::AuthCredentials>& credentials) {
  base::CPtr<WebKitCredential, webkit_credential_free> credential;
  if (credentials) {
    // For the session: WebKit does not put the credentials into lasting storage.
    credential.reset(webkit_credential_new(
        credentials->username.c_str(), credentials->password.c_str(),
        WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION));
  }
  webkit_authentication_request_authenticate(request, credential.get());
}

// Those that WebKit deals with, whatever the job factory holds.
bool IsEngineScheme(const std::string& scheme) {
  return scheme == "about" || scheme == "blob" || scheme == "data" ||
         scheme == "file" || scheme == "javascript";
}

}  // namespace

PageNetwork::PageNetwork(Page& page, WebKitWebView* view)
    : page_(page), view_(view) {
  g_instances.insert(this);
  BrowserContext& context = page.browser_context();
  WebKitWebContext* const web_context = webkit_web_view_get_context(view);
  const char* const languages[] = {
      context.GetRequestContext()->accept_language.c_str(), nullptr};
  webkit_web_context_set_preferred_languages(web_context, languages);
  // The document viewer model is the one in which WebKit does without its cache. Otherwise the
  // context keeps the model it has.
  if (!context.IsHttpCacheEnabled()) {
    webkit_web_context_set_cache_model(web_context,
                                       WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  }

  signals_.Connect(view, "authenticate",
                   [this](WebKitAuthenticationRequest* request) {
                     OnAuthenticate(request);
                     // Tells WebKit that the request is taken, so it shows no login dialog of its
                     // own and waits for Answer.
                     return true;
                   });
  // After the handlers that may refuse the navigation.
  signals_.Connect(
      view, "decide-policy",
      [this](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        // False passes the decision on to handlers connected later, such as the one in
        // PageDownloads for responses.
        return type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
               HandleExternalProtocol(decision);
      });
}

PageNetwork::~PageNetwork() { g_instances.erase(this); }

Page* PageNetwork::FindPage(uint64_t page_id) {
  for (PageNetwork* instance : g_instances) {
    // The id is asked of the view at each call, not remembered, so the search goes by the ids of
    // this moment.
    if (instance->page_id() == page_id) return &instance->page_;
  }
  return nullptr;
}

std::optional<int> PageNetwork::TakeFailure(const base::Url& url) {
  return page_.browser_context().impl().journal().TakeFailure(page_id(), url);
}

std::optional<net::HttpHeaders> PageNetwork::TakeResponseHeaders(
    const base::Url& url, int status) {
  return page_.browser_context().impl().journal().TakeResponseHeaders(
      page_id(), url, status);
}

std::optional<base::Url> PageNetwork::FindRedirect(const base::Url& url) {
  return page_.browser_context().impl().journal().FindRedirect(page_id(), url);
}

void PageNetwork::OnAuthenticate(WebKitAuthenticationRequest* request) {
  const char* realm = webkit_authentication_request_get_realm(request);
  const net::AuthChallenge challenge{
      .scheme =
          GetSchemeName(webkit_authentication_request_get_scheme(request)),
      .challenger = {webkit_authentication_request_get_host(request),
                     int(webkit_authentication_request_get_port(request))},
      .realm = realm ? realm : ""};
  // WebKit does not say which request it is asking for.
  const auto details = page_.browser_context().impl().journal().TakeChallenge(
      page_id(), challenge.challenger);
  // The client may answer long after this handler has returned, so the callback keeps a reference
  // of its own. It is dropped with the last copy of the callback.
  const std::shared_ptr<WebKitAuthenticationRequest> held(g_object_ref(request),
                                                          g_object_unref);
  // Without a journal entry for this host and port, the client gets a request that carries just
  // the page's current address.
  BrowserClient::Get().RequestLogin(
      &page_, details.value_or(net::RequestInfo{.url = page_.GetURL()}),
      challenge,
      [held](const auto& credentials) { Answer(held.get(), credentials); });
}

// Returns true if it took the decision. The navigator hears of it for the main frame alone,
// because a refused subframe leaves the page's own load as it was.
bool PageNetwork::HandleExternalProtocol(WebKitPolicyDecision* decision) {
  auto* const action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const base::Url url(
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  // Invalid addresses and schemes that are handled here stay with WebKit.
  if (!url.is_valid() || IsEngineScheme(url.scheme()) ||
      page_.browser_context().GetSchemes().contains(url.scheme())) {
    return false;
  }
  webkit_policy_decision_ignore(decision);
  // The load ends here, handed over as an ignored one is.
  if (hooks::NavigatesMainFrame(action))
    page_.impl().navigator().RefuseLoad(url, net::ERR_ABORTED);
  BrowserClient::Get().HandleExternalProtocol(url);
  return true;
}

}  // namespace engine
