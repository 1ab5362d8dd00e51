// Puts together the network stack of a browser context, from the switches and
// from what its delegate supplies. The browser context owns it. UI thread.
//
// That happens on first use, so that the switches which a script appends until
// then count. The result belongs to the IO thread: post tasks that hold it.

#pragma once

#include <memory>
#include <string>

#include "platform/net/cert_verifier.h"
#include "platform/net/network_prompts.h"
#include "platform/net/ssl_config.h"
#include "platform/net/url_request_context.h"

namespace quellmark {

class DevToolsNetworkController;

class URLRequestContextGetter {
 public:
  class Delegate {
   public:
    virtual std::string GetUserAgent() const = 0;
    virtual std::unique_ptr<net::CookieStore> CreateCookieStore() = 0;
    virtual std::unique_ptr<net::NetworkPrompts> CreateNetworkPrompts() = 0;
    virtual std::shared_ptr<net::CertVerifier> CreateCertVerifier() = 0;
    virtual net::SSLConfig CreateSSLConfig() = 0;
    virtual std::shared_ptr<net::URLRequestJobFactory> CreateJobFactory() = 0;
    // Emulates the network for every transaction.
    virtual const std::shared_ptr<DevToolsNetworkController>&
    GetNetworkController() = 0;

   protected:
    ~Delegate() = default;
  };

  explicit URLRequestContextGetter(Delegate* delegate) : delegate_(delegate) {}

  const std::shared_ptr<net::URLRequestContext>& GetURLRequestContext();

 private:
  std::unique_ptr<net::HttpTransactionFactory> CreateNetworkLayer();

  Delegate* const delegate_;
  std::shared_ptr<net::URLRequestContext> context_;
};

}  // namespace quellmark
