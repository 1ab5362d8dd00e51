// What the gateway knows about recent requests and HTTP cannot tell the engine:
// the error code of one that failed, the details of one that a server
// challenged, and the headers of a response as the server sent them, which the
// engine joins and, for a redirect, thins. Any thread.

#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "platform/net/host_port.h"
#include "platform/net/request_info.h"

namespace net {

class RequestJournal {
 public:
  void AddFailure(const RequestInfo& request, int error);
  void AddChallenge(const RequestInfo& request);
  void AddResponse(const RequestInfo& request, const ResponseInfo& response);

  // Both forget what they answer. Requests of no known page count for any page.
  std::optional<int> TakeFailure(uint64_t page_id, const base::Url& url);
  std::optional<RequestInfo> TakeChallenge(uint64_t page_id,
                                           const HostPort& server);
  // The headers of the latest response with that status to a request for
  // `url`.
  std::optional<HttpHeaders> TakeResponseHeaders(uint64_t page_id,
                                                 const base::Url& url,
                                                 int status);
  // Where the latest response to a request for `url` redirects, if it does.
  // It stays for TakeResponseHeaders.
  std::optional<base::Url> FindRedirect(uint64_t page_id, const base::Url& url);

 private:
  struct Entry {
    RequestInfo request;
    // None for a challenge.
    std::optional<int> error;
  };
  struct Response {
    RequestInfo request;
    int status;
    HttpHeaders headers;
    std::optional<base::Url> redirect;
  };

  void Add(const RequestInfo& request, std::optional<int> error);
  template <typename Item, typename Predicate>
  std::optional<Item> TakeLatest(std::deque<Item>& items, uint64_t page_id,
                                 Predicate matches);

  std::mutex mutex_;
  // Latest first. Apart, since responses are many.
  std::deque<Entry> entries_;
  std::deque<Response> responses_;
};

}  // namespace net
