// Fetches a proxy script and answers questions with it, in order. The script
// runs on a thread of its own, since it may look up names or never return.
// IO thread.

#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/timer.h"
#include "platform/net/proxy_service.h"
#include "platform/net/url_fetcher.h"

namespace net {

class PacThread;

class PacResolver final : private ResponseDelegate {
 public:
  struct Query {
    base::Url url;
    ProxyService::ResolveCallback done;
  };

  PacResolver(std::shared_ptr<URLRequestContext> context, PacScript script);
  ~PacResolver();

  void Resolve(Query query);
  // Those not yet answered, for the successor of this resolver.
  std::deque<Query> TakeQueries() { return std::move(queries_); }

 private:
  // ResponseDelegate:
  void OnResponseStarted(ResponseInfo response) override;
  void OnReadCompleted(std::string data) override;
  void OnFailed(int error) override;

  void RunNext();
  void OnResult(const std::optional<std::string>& result);

  const bool mandatory_;
  // Until the script has arrived or failed.
  std::optional<URLFetcher> fetcher_;
  std::string source_;
  // Null while there is no script to use.
  std::unique_ptr<PacThread> thread_;
  std::deque<Query> queries_;
  base::Timer deadline_;
  base::WeakPtrFactory<PacResolver> weak_factory_{this};
};

}  // namespace net
