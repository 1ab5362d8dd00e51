// The door through which the engine's http(s) and ws(s) requests reach a job
// factory: a SOCKS5 proxy on the loopback interface that serves them itself,
// and only to those who know its secret. It ends the engine's TLS with a
// certificate of its own; the real ones are verified by the network layer.
//
// A browser context owns it on the UI thread. All its work is done without
// blocking on the IO thread, so nothing has to wait for it at exit.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/url.h"
#include "platform/net/gateway/request_journal.h"

namespace net {

struct URLRequestContext;

class Gateway {
 public:
  explicit Gateway(std::shared_ptr<URLRequestContext> context);
  Gateway(const Gateway&) = delete;

  // Holds the secret.
  const std::string& proxy_uri() const { return proxy_uri_; }
  RequestJournal& journal() { return *journal_; }

 private:
  class Listener;

  const std::shared_ptr<RequestJournal> journal_ =
      std::make_shared<RequestJournal>();
  std::string proxy_uri_;
  std::shared_ptr<Listener> listener_;
};

}  // namespace net
