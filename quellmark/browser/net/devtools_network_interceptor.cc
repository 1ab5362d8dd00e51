/*
 * Emulates a slow or absent network by deciding when the completions of registered transactions
 * may run. While throttling, a start with latency waits in suspended_ and then joins throttled_,
 * where reads go directly. Packets there lower each balance until it is below 0 and OnTimer runs
 * the callback. Before a transaction joins or leaves, UpdateThrottledTransactions must settle the
 * ticks gone by, or they would be shared among the wrong ones; ArmTimer then finds the next moment
 * of interest.
 */
#include "quellmark/browser/net/devtools_network_interceptor.h"

#include <algorithm>
#include <limits>

#include "quellmark/browser/net/devtools_network_transaction.h"

namespace quellmark {
namespace {

constexpr int64_t kPacketSize = 1500;
constexpr int64_t kMaxTime = std::numeric_limits<int64_t>::max();
// Far enough for any timer; it is armed again when it fires.
constexpr int64_t kMaxDelay = int64_t{24} * 3600 * 1'000'000;

int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? kMaxTime : sum;
}

int64_t SaturatedMultiply(int64_t a, int64_t b) {
  int64_t product;
  return __builtin_mul_overflow(a, b, &product) ? kMaxTime : product;
}

}  // namespace

DevToolsNetworkInterceptor::DevToolsNetworkInterceptor() = default;
DevToolsNetworkInterceptor::~DevToolsNetworkInterceptor() = default;

DevToolsNetworkInterceptor::Time DevToolsNetworkInterceptor::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void DevToolsNetworkInterceptor::UpdateConditions(
    const DevToolsNetworkConditions& conditions) {
  const Time now = Now();
  // Ticks already past are dealt at the old tick length, before it and the conditions change.
  if (conditions_.IsThrottling()) UpdateThrottledTransactions(now);
  conditions_ = conditions;

  if (conditions_.offline()) {
    timer_.Stop();
    throttled_.clear();
    suspended_.clear();
    // Failing one runs its callback, which may end others.
    for (DevToolsNetworkTransaction* transaction :
         std::vector(transactions_.begin(), transactions_.end())) {
      if (transactions_.contains(transaction) && transaction->started() &&
          !transaction->failed()) {
        transaction->Fail();
      }
    }
  } else if (conditions_.IsThrottling()) {
    offset_ = now;
    last_tick_ = 0;
    const double throughput = conditions_.download_throughput();
    // At 150000 bytes a second a packet takes 1500 * 1e6 / 150000 = 10000 microseconds. The floor
    // of 1 keeps a huge throughput from giving 0, which means unlimited.
    tick_length_ = throughput > 0
                       ? std::max<Time>(1, static_cast<Time>(kPacketSize * 1e6 /
                                                             throughput))
                       : 0;
    const double latency = conditions_.latency() * 1000;
    // Casting a double beyond the range of int64_t is undefined, so a huge latency is capped
    // first.
    latency_length_ = latency <= 0 ? 0
                      : latency >= static_cast<double>(kMaxTime)
                          ? kMaxTime
                          : static_cast<Time>(latency);
    ArmTimer(now);
  } else {
    timer_.Stop();
    // Callbacks may come back here, so each list is emptied before its entries run. An entry may
    // be destroyed before its turn, which FireThrottledCallback checks.
    const auto throttled = std::exchange(throttled_, {});
    for (DevToolsNetworkTransaction* transaction : throttled) {
      FireThrottledCallback(transaction);
    }
    const auto suspended = std::exchange(suspended_, {});
    for (const Suspended& entry : suspended) {
      FireThrottledCallback(entry.transaction);
    }
  }
}

void DevToolsNetworkInterceptor::AddTransaction(
    DevToolsNetworkTransaction* transaction) {
  transactions_.insert(transaction);
}

void DevToolsNetworkInterceptor::RemoveTransaction(
    DevToolsNetworkTransaction* transaction) {
  transactions_.erase(transaction);
  if (!conditions_.IsThrottling()) return;
  const Time now = Now();
  // Settled while the leaving transaction still counts, so the others gain nothing from its past
  // share.
  UpdateThrottledTransactions(now);
  std::erase(throttled_, transaction);
  const auto entry =
      std::ranges::find(suspended_, transaction, &Suspended::transaction);
  if (entry != suspended_.end()) suspended_.erase(entry);
  ArmTimer(now);
}

void DevToolsNetworkInterceptor::ThrottleTransaction(
    DevToolsNetworkTransaction* transaction, bool start) {
  const Time now = Now();
  UpdateThrottledTransactions(now);
  if (start && latency_length_ != 0) {
    // Latency runs from the sending, not from now: at 100 ms, a request sent 40 ms ago waits 60 ms
    // more, and one sent 130 ms ago moves to throttled_ at once.
    const auto sent = transaction->send_time();
    const Time send_time =
        sent ? std::chrono::duration_cast<std::chrono::microseconds>(
                   sent->time_since_epoch())
                   .count()
             : now;
    suspended_.push_back({transaction, send_time});
    UpdateSuspendedTransactions(now);
  } else {
    throttled_.push_back(transaction);
  }
  ArmTimer(now);
}

void DevToolsNetworkInterceptor::UpdateThrottledTransactions(Time now) {
  if (tick_length_ == 0) {
    // Unlimited: each has what it waits for at once.
    for (DevToolsNetworkTransaction* transaction : throttled_) {
      // Leaves the balance below 0, which OnTimer takes as finished: 3000 becomes -1.
      transaction->DecreaseThrottledByteCount(
          std::max<int64_t>(0, transaction->throttled_byte_count()) + 1);
    }
  } else if (const int64_t count = throttled_.size()) {
    // Only whole ticks count; a begun one is left for the next call. With 3 waiting and 7 ticks
    // elapsed, each gets 2 packets and the first, as shift is 1, a third: 4500 bytes against 3000.
    // The second then moves to the front.
    const int64_t current = (now - offset_) / tick_length_;
    const int64_t elapsed = current - last_tick_;
    last_tick_ = current;
    const int64_t shift = elapsed % count;
    for (int64_t i = 0; i < count; ++i) {
      throttled_[i]->DecreaseThrottledByteCount(
          (elapsed / count + (i < shift ? 1 : 0)) * kPacketSize);
    }
    // Whoever got the last packet waits longest for the next.
    std::ranges::rotate(throttled_, throttled_.begin() + shift);
  } else {
    // Ticks with nobody waiting are passed over, not saved as credit for the next arrival.
    last_tick_ = (now - offset_) / tick_length_;
  }
  UpdateSuspendedTransactions(now);
}

void DevToolsNetworkInterceptor::UpdateSuspendedTransactions(Time now) {
  const Time baseline = now - latency_length_;
  std::erase_if(suspended_, [&](const Suspended& entry) {
    if (entry.send_time > baseline) return false;
    throttled_.push_back(entry.transaction);
    return true;
  });
}

void DevToolsNetworkInterceptor::ArmTimer(Time now) {
  if (throttled_.empty() && suspended_.empty()) return;
  Time desired = kMaxTime;
  if (!throttled_.empty()) {
    const int64_t count = throttled_.size();
    int64_t ticks = 0x10000;
    for (int64_t i = 0; i < count; ++i) {
      // Entry i gets its packets at ticks i + 1, i + 1 + count and so on. With 2 waiting, the
      // second with 3000 bytes left needs 3 packets, at ticks 2, 4 and 6: 1 + 1 + 2 * (3000 /
      // 1500) = 6. Once ticks is 0, min keeps it there.
      const int64_t remaining = throttled_[i]->throttled_byte_count();
      // A balance must go below 0, so one of exactly 0 needs a packet more.
      ticks = tick_length_ == 0 || remaining < 0
                  ? 0
                  : std::min(ticks, i + 1 + count * (remaining / kPacketSize));
    }
    desired = SaturatedAdd(
        offset_,
        SaturatedMultiply(tick_length_, SaturatedAdd(last_tick_, ticks)));
  }
  if (!suspended_.empty()) {
    const Time first_sent =
        std::ranges::min(suspended_, {}, &Suspended::send_time).send_time;
    desired = std::min(desired, SaturatedAdd(first_sent, latency_length_));
  }
  timer_.Start(
      std::chrono::microseconds(std::clamp<Time>(desired - now, 0, kMaxDelay)),
      [this] { OnTimer(); });
}

void DevToolsNetworkInterceptor::OnTimer() {
  UpdateThrottledTransactions(Now());
  std::vector<DevToolsNetworkTransaction*> finished;
  // The finished leave the list before any callback runs, since a callback may read again and so
  // change throttled_.
  std::erase_if(throttled_, [&](DevToolsNetworkTransaction* transaction) {
    if (transaction->throttled_byte_count() >= 0) return false;
    finished.push_back(transaction);
    return true;
  });
  for (DevToolsNetworkTransaction* transaction : finished) {
    FireThrottledCallback(transaction);
  }
  ArmTimer(Now());
}

// An earlier callback may have destroyed the transaction, so the pointer is only compared until it
// is found registered.
void DevToolsNetworkInterceptor::FireThrottledCallback(
    DevToolsNetworkTransaction* transaction) {
  if (transactions_.contains(transaction)) transaction->FireThrottledCallback();
}

}  // namespace quellmark
