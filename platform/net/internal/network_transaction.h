// Takes a request through as many transfers as it needs: a new one follows each
// proxy that is down, and each answer about a certificate or a login.

#pragma once

#include <memory>
#include <optional>

#include "platform/net/http_network_layer.h"
#include "platform/net/internal/tls_client.h"
#include "platform/net/internal/transfer.h"
#include "platform/net/proxy_server.h"

namespace net {

class NetworkTransaction final : public HttpTransaction, private TlsClient {
 public:
  NetworkTransaction(HttpNetworkLayer& layer, URLRequestContext& context);

  // HttpTransaction:
  void Start(RequestInfo request, StartCallback done) override;
  void Read(size_t max_bytes, ReadCallback done) override;
  const ResponseInfo& response() const override;
  std::optional<std::chrono::steady_clock::time_point> send_time()
      const override;

 private:
  // TlsClient:
  bool OnServerCertificate(const Certificate& certificate) override;
  bool OnCertificateRequested(std::vector<std::string> authorities,
                              std::optional<Certificate>* answer) override;

  void OnProxiesKnown(int error, ProxyList proxies);
  void StartTransfer();
  bool SetUpRoute();
  void SetUpLogins();
  void OnTransferStarted(int error);
  void OnConnectFailed(int error);

  void OnVerdict(const Certificate& certificate, int result);
  void OnClientCertificate(std::optional<Certificate> certificate);
  bool AskProxyLogin(int error);
  bool AskDefaultCredentials();
  void Complete(int error);

  const ProxyServer& proxy() const { return proxies_.front(); }
  std::string server() const;
  NetworkPrompts& prompts() const { return *layer_.params_.prompts; }
  // `callback`, but doing nothing once this transaction is gone.
  template <typename Callback>
  auto IfAlive(Callback callback);

  HttpNetworkLayer& layer_;
  URLRequestContext& context_;
  RequestInfo request_;
  StartCallback done_;
  // Those not yet found to be down.
  ProxyList proxies_;
  // The server's certificate, once the application has vouched for it.
  std::string accepted_certificate_;
  bool use_default_credentials_ = false;
  // The handshake was given up, and the answer to a question is on its way.
  bool awaiting_answer_ = false;
  std::unique_ptr<Transfer> transfer_;
  base::WeakPtrFactory<NetworkTransaction> weak_factory_{this};
};

}  // namespace net
