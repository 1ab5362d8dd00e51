// Holds back the transactions of a browser context, or of one developer-tools
// client, as its conditions say: fails them while offline, and otherwise
// lets their responses begin no sooner than the latency allows and their
// bytes arrive no faster than the download throughput. Bytes are dealt in
// packets, one a tick, to each waiting transaction in turn, from one timer.
//
// Owned by the network controller. IO thread.

#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/base/timer.h"
#include "platform/base/weak_ptr.h"
#include "quellmark/browser/net/devtools_network_conditions.h"

namespace quellmark {

class DevToolsNetworkTransaction;

class DevToolsNetworkInterceptor {
 public:
  DevToolsNetworkInterceptor();
  ~DevToolsNetworkInterceptor();
  DevToolsNetworkInterceptor(const DevToolsNetworkInterceptor&) = delete;

  // Going offline fails what has started; going online releases what is held.
  void UpdateConditions(const DevToolsNetworkConditions& conditions);

  // At the start and the end of a transaction.
  void AddTransaction(DevToolsNetworkTransaction* transaction);
  void RemoveTransaction(DevToolsNetworkTransaction* transaction);

  bool ShouldFail() const { return conditions_.offline(); }
  bool ShouldThrottle() const { return conditions_.IsThrottling(); }
  // Holds back the completion of the start (`start`) or of a read, until the
  // transaction has been credited its bytes.
  void ThrottleTransaction(DevToolsNetworkTransaction* transaction, bool start);

  base::WeakPtr<DevToolsNetworkInterceptor> GetWeakPtr() const {
    return weak_factory_.GetWeakPtr();
  }

 private:
  // Microseconds of the monotonic clock.
  using Time = int64_t;

  struct Suspended {
    DevToolsNetworkTransaction* transaction;
    Time send_time;
  };

  static Time Now();

  void UpdateThrottledTransactions(Time now);
  void UpdateSuspendedTransactions(Time now);
  void ArmTimer(Time now);
  void OnTimer();
  void FireThrottledCallback(DevToolsNetworkTransaction* transaction);

  DevToolsNetworkConditions conditions_{false};
  std::set<DevToolsNetworkTransaction*> transactions_;
  // Waiting out the latency, in the order in which they started.
  std::vector<Suspended> suspended_;
  // Waiting for their bytes; the first gets the next packet.
  std::vector<DevToolsNetworkTransaction*> throttled_;
  base::Timer timer_;
  // When the current throttling began.
  Time offset_ = 0;
  // The time one packet takes; 0 while the download throughput is unlimited.
  Time tick_length_ = 0;
  Time latency_length_ = 0;
  // Since the offset.
  int64_t last_tick_ = 0;
  base::WeakPtrFactory<DevToolsNetworkInterceptor> weak_factory_{this};
};

}  // namespace quellmark
