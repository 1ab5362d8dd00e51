#include "platform/net/gateway/request_journal.h"

#include <algorithm>

namespace net {

void RequestJournal::AddFailure(const RequestInfo& request, int error) {
  Add(request, error);
}

void RequestJournal::AddChallenge(const RequestInfo& request) {
  Add(request, std::nullopt);
}

void RequestJournal::Add(const RequestInfo& request, std::optional<int> error) {
  // Most entries are never asked for.
  constexpr size_t kCapacity = 256;
  std::lock_guard lock(mutex_);
  entries_.push_front({request.GetSummary(), error});
  if (entries_.size() > kCapacity) entries_.pop_back();
}

template <typename Predicate>
std::optional<RequestJournal::Entry> RequestJournal::TakeLatest(
    uint64_t page_id, Predicate matches) {
  std::lock_guard lock(mutex_);
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
    return (entry.request.page_id == page_id || entry.request.page_id == 0) &&
           matches(entry);
  });
  if (found == entries_.end()) return std::nullopt;
  Entry entry = std::move(*found);
  entries_.erase(found);
  return entry;
}

std::optional<int> RequestJournal::TakeFailure(uint64_t page_id,
                                               const base::Url& url) {
  const auto entry = TakeLatest(page_id, [&](const Entry& entry) {
    return entry.error && entry.request.url.IsSameResource(url);
  });
  return entry ? entry->error : std::nullopt;
}

std::optional<RequestInfo> RequestJournal::TakeChallenge(
    uint64_t page_id, const HostPort& server) {
  const auto entry = TakeLatest(page_id, [&](const Entry& entry) {
    return !entry.error && HostPort::FromUrl(entry.request.url) == server;
  });
  if (!entry) return std::nullopt;
  return entry->request;
}

}  // namespace net
