// What the gateway knows about recent requests and HTTP cannot tell the engine:
// the error code of one that failed, and the details of one that a server
// challenged. Any thread.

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

  // Both forget what they answer. Requests of no known page count for any page.
  std::optional<int> TakeFailure(uint64_t page_id, const base::Url& url);
  std::optional<RequestInfo> TakeChallenge(uint64_t page_id,
                                           const HostPort& server);

 private:
  struct Entry {
    RequestInfo request;
    // None for a challenge.
    std::optional<int> error;
  };

  void Add(const RequestInfo& request, std::optional<int> error);
  template <typename Predicate>
  std::optional<Entry> TakeLatest(uint64_t page_id, Predicate matches);

  std::mutex mutex_;
  // Latest first.
  std::deque<Entry> entries_;
};

}  // namespace net
