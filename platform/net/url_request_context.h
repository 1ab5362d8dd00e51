// The network stack of one browser context. It is put together on any thread,
// and from then on used and destroyed on the IO thread. Running requests share
// its ownership, and any thread may hold a reference.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/cookie_store.h"
#include "platform/net/http_transaction.h"
#include "platform/net/net_log.h"
#include "platform/net/proxy_service.h"
#include "platform/net/url_request_job_factory.h"

namespace net {

struct URLRequestContext {
  static std::shared_ptr<URLRequestContext> Create();

  // These two never change, so any thread may read them.
  std::string user_agent;
  std::string accept_language;
  // When set, every request carries it, whatever its page said.
  std::string user_agent_override;

  // Either may be null.
  std::shared_ptr<NetLog> net_log;
  std::unique_ptr<CookieStore> cookie_store;

  std::unique_ptr<ProxyService> proxy_service;
  std::unique_ptr<HttpTransactionFactory> transaction_factory;
  std::shared_ptr<URLRequestJobFactory> job_factory;

  // Made on demand. Reset it to make later requests open new connections.
  std::shared_ptr<ConnectionPool> connections;
  // The running requests, oldest first. They keep this list themselves.
  std::vector<URLRequest*> requests;
};

}  // namespace net
