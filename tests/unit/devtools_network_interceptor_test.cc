// How an emulated throughput deals out packets: the rules are exact in ticks,
// which pages can only show as rough speeds.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/net/net_errors.h"
#include "quellmark/browser/net/devtools_network_conditions.h"
#include "quellmark/browser/net/devtools_network_controller.h"
#include "quellmark/browser/net/devtools_network_transaction.h"

namespace quellmark {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One packet of 1500 bytes a tick.
constexpr auto kTick = 250ms;
constexpr double kThroughput = 1500 / 0.25;

// A network whose start never ends, and whose reads each give `size` bytes at
// once.
class FakeNetwork final : public net::HttpTransaction {
 public:
  explicit FakeNetwork(size_t size) : size_(size) {}

  void Start(net::RequestInfo, StartCallback) override {}
  void Read(size_t, ReadCallback done) override {
    done(net::OK, std::string(size_, 'x'));
  }
  const net::ResponseInfo& response() const override { return response_; }
  std::optional<Clock::time_point> send_time() const override {
    return std::nullopt;
  }

 private:
  const size_t size_;
  net::ResponseInfo response_;
};

TEST(DevToolsNetworkInterceptorTest,
     DealsPacketsInTurnUntilEachBalanceIsBelowZero) {
  struct Case {
    std::vector<size_t> sizes;
    // The tick at which each read completes.
    std::vector<int> ticks;
  };
  const Case kCases[] = {
      {{2999}, {2}},
      // A balance of exactly 0 waits for one packet more.
      {{3000}, {3}},
      {{1499, 1499}, {1, 2}},
      {{1500, 1500}, {3, 4}},
  };
  base::MessageLoop loop;
  // All cases at once, each on a network of its own.
  std::vector<std::unique_ptr<DevToolsNetworkController>> controllers;
  std::vector<std::unique_ptr<DevToolsNetworkTransaction>> transactions;
  std::vector<std::vector<Clock::duration>> taken(std::size(kCases));
  size_t left = 0;
  const Clock::time_point start = Clock::now();
  for (size_t c = 0; c < std::size(kCases); ++c) {
    auto& controller = *controllers.emplace_back(
        std::make_unique<DevToolsNetworkController>());
    controller.SetNetworkState("", std::make_unique<DevToolsNetworkConditions>(
                                       false, 0, kThroughput, 0));
    taken[c].resize(kCases[c].sizes.size());
    for (size_t i = 0; i < kCases[c].sizes.size(); ++i) {
      auto& transaction = *transactions.emplace_back(
          std::make_unique<DevToolsNetworkTransaction>(
              controller, std::make_unique<FakeNetwork>(kCases[c].sizes[i])));
      transaction.Start({}, [](int) {});
      ++left;
      transaction.Read(1 << 16, [&, c, i](int result, std::string data) {
        EXPECT_EQ(result, net::OK);
        EXPECT_EQ(data.size(), kCases[c].sizes[i]);
        taken[c][i] = Clock::now() - start;
        if (--left == 0) loop.QuitWhenIdle();
      });
    }
  }
  loop.task_runner()->PostDelayedTask([&] { loop.QuitWhenIdle(); }, 10s);
  loop.Run();
  ASSERT_EQ(left, 0u);

  for (size_t c = 0; c < std::size(kCases); ++c) {
    for (size_t i = 0; i < kCases[c].sizes.size(); ++i) {
      const auto expected = kCases[c].ticks[i] * kTick;
      // Never early; late only by what a busy machine delays a timer.
      EXPECT_GE(taken[c][i], expected) << c << ' ' << i;
      EXPECT_LT(taken[c][i], expected + kTick) << c << ' ' << i;
    }
  }
  transactions.clear();
}

}  // namespace
}  // namespace quellmark
