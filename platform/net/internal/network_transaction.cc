/*
 * Runs one request through a series of transfers until one succeeds or nothing is left to try.
 * Start() gets the list of proxies, and StartTransfer() then sets up route, TLS and logins for the
 * first of them. Whatever stands in the way, be it a dead proxy, a certificate or a login, is
 * settled by changing the state here or in the layer and calling StartTransfer() again, which
 * reads that state afresh. All ends meet in Complete(), which gives up the callback; an empty
 * `done_` therefore marks a request that is over.
 */
#include "platform/net/internal/network_transaction.h"

#include <utility>

#include "platform/base/browser_threads.h"
#include "platform/net/internal/auth_challenges.h"
#include "platform/net/internal/curl_functions.h"
#include "platform/net/net_errors.h"
#include "platform/net/upload_stream.h"
#include "platform/net/url_request_context.h"

namespace net {
namespace {

using ProxyType = ProxyServer::Type;

bool IsCertificateError(int error) { return error <= -200 && error > -300; }

// Failures to reach the host at all, after which the next proxy may do better.
bool IsUnreachable(int error) {
  return error == ERR_NAME_NOT_RESOLVED || error == ERR_CONNECTION_REFUSED ||
         error == ERR_CONNECTION_FAILED || error == ERR_ADDRESS_UNREACHABLE ||
         error == ERR_CONNECTION_TIMED_OUT;
}

}  // namespace

NetworkTransaction::NetworkTransaction(HttpNetworkLayer& layer,
                                       URLRequestContext& context)
    : TlsClient(layer.params_.ssl_config), layer_(layer), context_(context) {}

template <typename Callback>
auto NetworkTransaction::IfAlive(Callback callback) {
  return [alive = weak_factory_.GetWeakPtr(), callback](auto... args) {
    if (alive) callback(std::move(args)...);
  };
}

void NetworkTransaction::Start(RequestInfo request, StartCallback done) {
  request_ = std::move(request);
  done_ = std::move(done);
  // Takes the usual path with a list of one, since proxy() needs a list that is not empty.
  if (request_.bypass_proxy) return OnProxiesKnown(OK, {ProxyServer{}});
  context_.proxy_service->ResolveProxy(
      request_.url, weak_factory_.Bind(&NetworkTransaction::OnProxiesKnown));
}

void NetworkTransaction::Read(size_t max_bytes, ReadCallback done) {
  transfer_->Read(max_bytes, std::move(done));
}

const ResponseInfo& NetworkTransaction::response() const {
  return transfer_->response();
}

std::optional<std::chrono::steady_clock::time_point>
NetworkTransaction::send_time() const {
  // There is no transfer while the proxies are being found or libcurl is loading.
  return transfer_ ? transfer_->send_time() : std::nullopt;
}

std::string NetworkTransaction::server() const {
  return HostPort::FromUrl(request_.url).ToString();
}

void NetworkTransaction::OnProxiesKnown(int error, ProxyList proxies) {
  if (error != OK) return Complete(error);
  proxies_ = std::move(proxies);
  StartTransfer();
}

void NetworkTransaction::StartTransfer() {
  // Loading libcurl would hold up every other request on this thread.
  if (!HasLoadedCurl()) {
    // The second pass gets beyond this check even if loading failed, since HasLoadedCurl() only
    // says that the attempt is over; HasCurl() below then ends the request.
    return base::WorkerPool()->PostTaskAndReply(
        [] { HasCurl(); },
        weak_factory_.Bind(&NetworkTransaction::StartTransfer));
  }
  awaiting_answer_ = false;
  // The old transfer goes first, as it may still be reading the upload that is rewound next. Each
  // transfer sends the body from its beginning.
  transfer_.reset();
  if (request_.upload && !request_.upload->Rewind()) {
    return Complete(ERR_UPLOAD_STREAM_REWIND_NOT_SUPPORTED);
  }
  // Logged by the loader.
  if (!HasCurl()) return Complete(ERR_FAILED);
  if (!context_.connections) {
    context_.connections = std::make_shared<ConnectionPool>();
  }
  transfer_ =
      Transfer::Create(request_, request_.connections ? request_.connections
                                                      : context_.connections);
  // A route that cannot be used counts as a host not found, so that the next proxy gets its turn.
  // This needs the transfer to exist, because OnConnectFailed() looks at its response.
  if (!SetUpRoute()) return OnConnectFailed(ERR_NAME_NOT_RESOLVED);
  SetUpTls(*transfer_);
  SetUpLogins();
  transfer_->Start([this](int error) { OnTransferStarted(error); });
}

// Maps twice: `host_rules` turn the origin into the target, and `host_resolver_rules` turn
// whichever host is connected to first into the first hop. With rules a:443 to b:443 and b:443 to
// c:443, a direct request for a:443 connects to c:443; through a proxy, the proxy's address is
// mapped instead and b:443 is asked of it. The URL stays as it was, so the Host header and the
// name in the handshake are still those of a.
bool NetworkTransaction::SetUpRoute() {
  const auto& params = layer_.params_;
  const bool direct = proxy().type == ProxyType::kDirect;
  const HostPort origin = HostPort::FromUrl(request_.url);
  const auto target = params.host_rules.Map(origin);
  const auto first_hop =
      target
          ? params.host_resolver_rules.Map(direct ? *target : proxy().address)
          : std::nullopt;
  // TlsClient could not tell the handshake of a proxy from the server's.
  if (!first_hop || proxy().type == ProxyType::kHttps) return false;

  // With socks4a and socks5h the proxy looks up the target's name, not this machine.
  const std::string scheme = proxy().type == ProxyType::kSocks4   ? "socks4a://"
                             : proxy().type == ProxyType::kSocks5 ? "socks5h://"
                                                                  : "http://";
  // Both are always set, or libcurl would look at the environment.
  transfer_->SetOption(CURLOPT_PROXY,
                       direct ? "" : (scheme + first_hop->ToString()).c_str());
  transfer_->SetOption(CURLOPT_NOPROXY, "");
  const HostPort& destination = direct ? *first_hop : *target;
  if (destination != origin) {
    // The two empty fields before the address match any host and port.
    transfer_->SetList(CURLOPT_CONNECT_TO, {"::" + destination.ToString()});
  }
  return true;
}

void NetworkTransaction::SetUpLogins() {
  // A login that worked or was just given is sent along at once, so that later requests through
  // this proxy need not ask again.
  const auto login = layer_.proxy_logins_.find(proxy().address.ToString());
  if (login != layer_.proxy_logins_.end()) {
    const auto& [scheme, credentials] = login->second;
    transfer_->SetOption(CURLOPT_PROXYAUTH, GetCurlAuthMethod(scheme));
    transfer_->SetOption(CURLOPT_PROXYUSERNAME, credentials.username.c_str());
    transfer_->SetOption(CURLOPT_PROXYPASSWORD, credentials.password.c_str());
  }
  if (use_default_credentials_) {
    transfer_->SetOption(CURLOPT_HTTPAUTH, CURLAUTH_NEGOTIATE);
    // An empty name and password make libcurl use the credentials of the user's own session.
    transfer_->SetOption(CURLOPT_USERPWD, ":");
  }
  // A login that belongs to a connection does not work with HTTP/2.
  if (use_default_credentials_ || request_.connections) {
    transfer_->SetOption(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  }
}

void NetworkTransaction::OnTransferStarted(int error) {
  // The order matters. A handshake given up for a question also arrives here as an error, but the
  // answer will go on with the request. A proxy's 407 to a tunnel comes as an error before
  // anything was sent, so it has to be looked at before that counts as a failed connection.
  if (awaiting_answer_ || AskProxyLogin(error)) return;
  // Once the request has gone out, the error is final: trying another proxy could make the server
  // act on it twice.
  if (error != OK && !send_time()) return OnConnectFailed(error);
  if (error == OK && AskDefaultCredentials()) return;
  Complete(error);
}

void NetworkTransaction::OnConnectFailed(int error) {
  // Nothing was sent to the server yet, so such a status is a proxy's refusal to open the tunnel.
  // The proxy itself is up, and the next one is not tried.
  if (response().status >= 300) return Complete(ERR_TUNNEL_CONNECTION_FAILED);
  if (!IsUnreachable(error)) return Complete(error);
  // With proxies A and B, a refused connection to A leaves only B and starts over; if B fails as
  // well, the request ends. The last entry is kept, since proxy() still reads it.
  if (proxies_.size() > 1) {
    proxies_.erase(proxies_.begin());
    return StartTransfer();
  }
  Complete(proxy().type == ProxyType::kDirect ? error
                                              : ERR_PROXY_CONNECTION_FAILED);
}

bool NetworkTransaction::OnServerCertificate(const Certificate& certificate) {
  // Compares the whole certificate, so if the next handshake brings a different one, that is
  // judged anew.
  if (certificate.der == accepted_certificate_) return true;
  const auto verdict =
      weak_factory_.Bind(&NetworkTransaction::OnVerdict, certificate);
  const int result = layer_.params_.cert_verifier->Verify(
      certificate, request_.url.host(), verdict);
  if (result == OK || (IsCertificateError(result) &&
                       layer_.params_.ignore_certificate_errors)) {
    return true;
  }
  awaiting_answer_ = true;
  if (result != ERR_IO_PENDING) {
    // Posted, because the verdict may start a new transfer, which destroys the one whose handshake
    // is still calling this method.
    base::TaskRunner::Current()->PostTask([=] { verdict(result); });
  }
  return false;
}

void NetworkTransaction::OnVerdict(const Certificate& certificate, int result) {
  // Later handshakes are renegotiations, too late for another transfer.
  if (!done_) return;
  if (result == OK) {
    accepted_certificate_ = certificate.der;
    return StartTransfer();
  }
  // Only certificate errors can be waived by the application; other failures to verify end the
  // request.
  if (!IsCertificateError(result)) return Complete(result);
  prompts().AllowCertificateError(
      request_, result, certificate, IfAlive([=, this](bool allowed) {
        // Consent goes back in as OK, so the certificate is recorded and the transfer restarted in
        // one place.
        allowed ? OnVerdict(certificate, OK) : Complete(result);
      }));
}

bool NetworkTransaction::OnCertificateRequested(
    std::vector<std::string> authorities, std::optional<Certificate>* answer) {
  const auto known = layer_.client_certificates_.find(server());
  // The known answer may also be to go without a certificate, which is no reason to ask again.
  if (known != layer_.client_certificates_.end()) {
    *answer = known->second;
    return true;
  }
  awaiting_answer_ = true;
  prompts().SelectClientCertificate(
      request_, std::move(authorities),
      weak_factory_.Bind(&NetworkTransaction::OnClientCertificate));
  return false;
}

void NetworkTransaction::OnClientCertificate(
    std::optional<Certificate> certificate) {
  // Kept in the layer, where the next handshake finds it, as do other transactions for the same
  // host and port.
  layer_.client_certificates_[server()] = std::move(certificate);
  if (done_) StartTransfer();
}

// Without an answer the request ends with `error`, or with the proxy's page.
bool NetworkTransaction::AskProxyLogin(int error) {
  // A 407 that came through a tunnel is the server's, whatever it claims.
  const bool from_proxy = proxy().type == ProxyType::kHttp &&
                          (!send_time() || request_.url.scheme() == "http");
  // Before the request is sent, a 407 can only answer the attempt to open a tunnel. After that,
  // only a plain http request is answered by the proxy itself.
  if (!from_proxy || response().status != 407) return false;
  const auto challenge = ChooseProxyChallenge(response(), proxy().address);
  if (!challenge) return false;

  const std::string key = proxy().address.ToString();
  // The proxy has just turned down what was stored, if anything; it must not be sent again should
  // the user give no answer.
  layer_.proxy_logins_.erase(key);
  prompts().RequestLogin(
      request_, *challenge,
      IfAlive([=, this](std::optional<AuthCredentials> credentials) {
        if (!credentials) {
          return Complete(error == OK ? OK : ERR_TUNNEL_CONNECTION_FAILED);
        }
        layer_.proxy_logins_[key] = {challenge->scheme, *credentials};
        StartTransfer();
      }));
  return true;
}

// The challenge is removed before the flag is looked at, so it stays hidden even when the default
// credentials were tried and refused. In that case the 401 is passed on and no second question is
// asked, which keeps this from going round forever.
bool NetworkTransaction::AskDefaultCredentials() {
  // The engine must not see the challenge: it would answer it for any server.
  if (!RemoveNegotiateChallenge(&transfer_->response()) ||
      use_default_credentials_) {
    return false;
  }
  prompts().CanUseDefaultCredentials(request_, IfAlive([this](bool allowed) {
                                       use_default_credentials_ = allowed;
                                       // A refusal is no error: the caller gets the 401 with the
                                       // server's other challenges.
                                       allowed ? StartTransfer() : Complete(OK);
                                     }));
  return true;
}

void NetworkTransaction::Complete(int error) {
  // A certificate that did not get through is asked for anew next time.
  if (error != OK) layer_.client_certificates_.erase(server());
  // Posted so that the callback does not run inside Start(), and dropped if the transaction is
  // destroyed before then.
  base::TaskRunner::Current()->PostTask(
      IfAlive([done = std::exchange(done_, nullptr), error] { done(error); }));
}

}  // namespace net
