#include "platform/net/gateway/request_journal.h"

#include <algorithm>

namespace net {

void RequestJournal::AddFailure(const RequestInfo& request, int error) {
  Add(request, error);
}

void RequestJournal::AddChallenge(const RequestInfo& request) {
  Add(request, std::nullopt);
}

namespace {

// Most entries are never asked for.
constexpr size_t kCapacity = 256;

}  // namespace

void RequestJournal::AddResponse(const RequestInfo& request,
                                 const ResponseInfo& response) {
  std::lock_guard lock(mutex_);
  responses_.push_front({request.GetSummary(), response.status,
                         response.headers, response.GetRedirect(request.url)});
  if (responses_.size() > kCapacity) responses_.pop_back();
}

void RequestJournal::Add(const RequestInfo& request, std::optional<int> error) {
  std::lock_guard lock(mutex_);
  entries_.push_front({request.GetSummary(), error});
  if (entries_.size() > kCapacity) entries_.pop_back();
}

template <typename Item, typename Predicate>
std::optional<Item> RequestJournal::TakeLatest(std::deque<Item>& items,
                                               uint64_t page_id,
                                               Predicate matches) {
  std::lock_guard lock(mutex_);
  const auto found = std::ranges::find_if(items, [&](const Item& item) {
    return (item.request.page_id == page_id || item.request.page_id == 0) &&
           matches(item);
  });
  if (found == items.end()) return std::nullopt;
  Item item = std::move(*found);
  items.erase(found);
  return item;
}

std::optional<HttpHeaders> RequestJournal::TakeResponseHeaders(
    uint64_t page_id, const base::Url& url, int status) {
  const auto response =
      TakeLatest(responses_, page_id, [&](const Response& response) {
        return response.status == status &&
               response.request.url.IsSameResource(url);
      });
  if (!response) return std::nullopt;
  return response->headers;
}

std::optional<base::Url> RequestJournal::FindRedirect(uint64_t page_id,
                                                      const base::Url& url) {
  std::lock_guard lock(mutex_);
  const auto found =
      std::ranges::find_if(responses_, [&](const Response& item) {
        return (item.request.page_id == page_id || item.request.page_id == 0) &&
               item.request.url.IsSameResource(url);
      });
  if (found == responses_.end()) return std::nullopt;
  return found->redirect;
}

std::optional<int> RequestJournal::TakeFailure(uint64_t page_id,
                                               const base::Url& url) {
  const auto entry = TakeLatest(entries_, page_id, [&](const Entry& entry) {
    return entry.error && entry.request.url.IsSameResource(url);
  });
  return entry ? entry->error : std::nullopt;
}

std::optional<RequestInfo> RequestJournal::TakeChallenge(
    uint64_t page_id, const HostPort& server) {
  const auto entry = TakeLatest(entries_, page_id, [&](const Entry& entry) {
    return !entry.error && HostPort::FromUrl(entry.request.url) == server;
  });
  if (!entry) return std::nullopt;
  return entry->request;
}

}  // namespace net
