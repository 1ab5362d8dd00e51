#include "ulvo/browser/net/http_protocol_job.h"

#include <algorithm>

#include "platform/base/strings.h"
#include "platform/net/http_network_layer.h"
#include "platform/net/url_request_context.h"
#include "platform/net/url_request_http_job.h"
#include "ulvo/browser/net/protocol_job_factory.h"

namespace ulvo {
namespace {

// The methods that are forwarded as they are; any other becomes a GET.
std::string GetFetchMethod(const std::string& method) {
  constexpr std::string_view kMethods[] = {"GET",    "POST", "HEAD",
                                           "DELETE", "PUT",  "PATCH"};
  const std::string upper = base::ToUpperAscii(method);
  return std::ranges::count(kMethods, upper) ? upper : "GET";
}

bool IsSameServer(const base::Url& a, const base::Url& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port() == b.port();
}

// No one is there to be asked: a fetch in a fresh context goes on without a
// login or a client certificate, and trusts only what the system trusts.
class NoPrompts final : public net::NetworkPrompts {
 public:
  void AllowCertificateError(const net::RequestInfo&, int,
                             const net::Certificate&,
                             std::function<void(bool)> done) override {
    done(false);
  }
  void SelectClientCertificate(const net::RequestInfo&,
                               std::vector<std::string>,
                               net::ClientCertificateCallback done) override {
    done(std::nullopt);
  }
  void RequestLogin(const net::RequestInfo&, const net::AuthChallenge&,
                    net::AuthCallback done) override {
    done(std::nullopt);
  }
  void CanUseDefaultCredentials(const net::RequestInfo&,
                                std::function<void(bool)> done) override {
    done(false);
  }
};

}  // namespace

void HttpProtocolJob::StartWithOptions(base::Value options) {
  if (!options.is_object()) return NotifyFailed(net::ERR_NOT_IMPLEMENTED);
  const auto read = [&](std::string_view key) {
    return base::Find<std::string>(options, key).value_or("");
  };
  const base::Url url(read("url"));
  if (!url.is_valid()) return NotifyFailed(net::ERR_INVALID_URL);

  const std::string method = read("method");
  net::RequestInfo forwarded{
      .method = GetFetchMethod(method.empty() ? request().method : method),
      .url = url,
      .referrer = read("referrer"),
      .headers = request().headers,
      // So that a question about it names the page that is waiting.
      .page_id = request().page_id,
  };
  // A value that would end its header line is ignored, not cut.
  if (forwarded.referrer.empty() ||
      !net::HttpHeaders::IsValidValue(forwarded.referrer)) {
    forwarded.referrer = request().referrer;
  }
  // Those were meant for the address that was asked for. The fetcher adds the
  // cookies that its session has for the new one. A login goes on to the same
  // server only: it answers that server's challenge, which reached the page.
  forwarded.headers.Remove("Cookie");
  if (!IsSameServer(url, request().url))
    forwarded.headers.Remove("Authorization");
  const auto session = options.find("session");
  const bool fresh = session != options.end() && session->is_null();
  fetcher_.emplace(fresh ? CreateFreshContext() : context(),
                   std::move(forwarded),
                   static_cast<net::ResponseDelegate*>(this));
}

std::shared_ptr<net::URLRequestContext> HttpProtocolJob::CreateFreshContext()
    const {
  auto fresh = net::URLRequestContext::Create();
  fresh->user_agent = context()->user_agent;
  fresh->accept_language = context()->accept_language;
  fresh->proxy_service =
      std::make_unique<net::ProxyService>(fresh, net::ProxyRules());
  fresh->transaction_factory =
      std::make_unique<net::HttpNetworkLayer>(net::HttpNetworkLayer::Params{
          .prompts = std::make_unique<NoPrompts>(),
          .cert_verifier = std::make_shared<net::CertVerifier>(),
      });
  auto factory =
      std::make_shared<ProtocolJobFactory>([](const std::string&, bool) {});
  for (const char* scheme : {"http", "https"}) {
    factory->SetProtocolHandler(
        scheme,
        std::make_unique<net::SimpleProtocolHandler<net::URLRequestHttpJob>>());
  }
  fresh->job_factory = std::move(factory);
  return fresh;
}

}  // namespace ulvo
