#include "platform/base/message_loop.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/base/thread.h"
#include "platform/base/timer.h"

namespace base {
namespace {

using namespace std::chrono_literals;

TEST(MessageLoop, RunsTasksByDueTimeThenInPostingOrder) {
  MessageLoop loop;
  std::string order;
  loop.task_runner()->PostTask([&] { order += 'a'; });
  loop.task_runner()->PostDelayedTask([&] { order += 'x'; }, 1h);
  loop.task_runner()->PostNonNestableTask([&] { order += 'b'; });
  loop.task_runner()->PostDelayedTask([&] { loop.QuitWhenIdle(); }, 5ms);
  loop.Run();
  EXPECT_EQ(order, "ab");
}

TEST(MessageLoop, RepliesOnTheAskingThread) {
  MessageLoop loop;
  Thread other("other");
  other.task_runner()->PostTaskAndReply(
      [] { return std::this_thread::get_id(); },
      [&](std::thread::id worker) {
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_EQ(MessageLoop::Current(), &loop);
        loop.QuitWhenIdle();
      });
  loop.Run();
}

TEST(MessageLoop, AnObjectMadeForItGoesOnItsThreadThoughItStopsFirst) {
  struct Probe {
    ~Probe() { *destroyed_on = std::this_thread::get_id(); }
    std::thread::id* destroyed_on;
  };
  for (const bool runs : {true, false}) {
    SCOPED_TRACE(runs);
    std::thread::id destroyed_on;
    auto loop = std::make_unique<MessageLoop>();
    auto object = MakeSharedOn<Probe>(loop->task_runner(), &destroyed_on);
    // The last owner lets go on another thread.
    std::thread([object = std::move(object)] {}).join();
    EXPECT_EQ(destroyed_on, std::thread::id());
    if (runs) {
      loop->QuitWhenIdle();
      loop->Run();
    }
    loop.reset();
    EXPECT_EQ(destroyed_on, std::this_thread::get_id());
  }
}

TEST(Timer, MayBeDestroyedByItsOwnClosure) {
  MessageLoop loop;
  auto timer = std::make_unique<Timer>();
  int ticks = 0;
  timer->StartRepeating(0ms, [&] {
    if (++ticks < 3) return;
    timer.reset();
    loop.QuitWhenIdle();
  });
  loop.Run();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace base
