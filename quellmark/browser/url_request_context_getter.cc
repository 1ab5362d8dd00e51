#include "quellmark/browser/url_request_context_getter.h"

#include "platform/base/command_line.h"
#include "platform/base/locale.h"
#include "platform/net/http_network_layer.h"
#include "quellmark/browser/net/devtools_network_transaction_factory.h"
#include "quellmark/browser/net_log.h"

namespace quellmark {
namespace {

net::ProxyConfig GetProxyConfig(const base::CommandLine& switches) {
  if (switches.HasSwitch("no-proxy-server")) return net::ProxyRules();
  if (switches.HasSwitch("proxy-server")) {
    return net::ProxyRules(switches.GetSwitchValue("proxy-server"),
                           switches.GetSwitchValue("proxy-bypass-list"));
  }
  if (switches.HasSwitch("proxy-pac-url")) {
    return net::PacScript{base::Url(switches.GetSwitchValue("proxy-pac-url")),
                          /*mandatory=*/true};
  }
  return net::SystemProxies();
}

}  // namespace

const std::shared_ptr<net::URLRequestContext>&
URLRequestContextGetter::GetURLRequestContext() {
  if (context_) return context_;
  context_ = net::URLRequestContext::Create();
  context_->net_log = NetLog::StartLogging();
  context_->cookie_store = delegate_->CreateCookieStore();
  context_->accept_language = base::GetApplicationLocale();
  context_->user_agent = delegate_->GetUserAgent();
  context_->proxy_service = std::make_unique<net::ProxyService>(
      context_, GetProxyConfig(base::CommandLine::ForCurrentProcess()));
  context_->transaction_factory =
      std::make_unique<DevToolsNetworkTransactionFactory>(
          delegate_->GetNetworkController(), CreateNetworkLayer());
  context_->job_factory = delegate_->CreateJobFactory();
  return context_;
}

std::unique_ptr<net::HttpTransactionFactory>
URLRequestContextGetter::CreateNetworkLayer() {
  const auto& switches = base::CommandLine::ForCurrentProcess();
  return std::make_unique<net::HttpNetworkLayer>(net::HttpNetworkLayer::Params{
      .prompts = delegate_->CreateNetworkPrompts(),
      .cert_verifier = delegate_->CreateCertVerifier(),
      .ssl_config = delegate_->CreateSSLConfig(),
      .ignore_certificate_errors =
          switches.HasSwitch("ignore-certificate-errors"),
      .host_rules =
          net::HostMappingRules(switches.GetSwitchValue("host-rules")),
      .host_resolver_rules =
          net::HostMappingRules(switches.GetSwitchValue("host-resolver-rules")),
  });
}

}  // namespace quellmark
