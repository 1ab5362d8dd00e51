// Makes the transactions that really use the network, over libcurl, and holds
// what they share. It is made on any thread and used on the IO thread.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/cert_verifier.h"
#include "platform/net/host_mapping_rules.h"
#include "platform/net/http_transaction.h"
#include "platform/net/network_prompts.h"
#include "platform/net/ssl_config.h"

namespace net {

class HttpNetworkLayer : public HttpTransactionFactory {
 public:
  struct Params {
    std::unique_ptr<NetworkPrompts> prompts;
    std::shared_ptr<CertVerifier> cert_verifier;
    SSLConfig ssl_config;
    bool ignore_certificate_errors = false;
    // For the server of a request, even behind a tunnel.
    HostMappingRules host_rules;
    // For whichever host is connected to, which may be a proxy.
    HostMappingRules host_resolver_rules;
  };

  explicit HttpNetworkLayer(Params params) : params_(std::move(params)) {}

  // Loads what transactions need, which no process loads as it starts, on a
  // thread of its own, so that the first transaction need not wait for it.
  // Any thread.
  static void Prepare();

  // HttpTransactionFactory:
  std::unique_ptr<HttpTransaction> CreateTransaction(
      URLRequestContext* context) override;

 private:
  friend class NetworkTransaction;

  struct ProxyLogin {
    std::string scheme;
    AuthCredentials credentials;
  };

  const Params params_;
  // The application's answers so far, by "host:port".
  std::map<std::string, std::optional<Certificate>> client_certificates_;
  std::map<std::string, ProxyLogin> proxy_logins_;
};

}  // namespace net
