// What a renderer that has been taken over could send. Well-formed traffic is
// covered by the tests of page messages.

#include "platform/ipc/channel.h"

#include <gtest/gtest.h>

#include "platform/base/message_loop.h"
#include "platform/base/thread.h"

namespace ipc {
namespace {

using Tree = AsyncMessage<1, base::Value>;
using Rects = AsyncMessage<2, std::vector<base::Rect>>;
using Question = SyncMessage<3, int, int>;

// Dispatch() returns true once the type matches, even if the payload is refused. Whether it parsed
// shows only in the handler having run, which is what this returns.
template <typename Type>
bool Parses(const Message& message) {
  bool handled = false;
  EXPECT_TRUE(Type::Dispatch(message, [&](auto&&...) { handled = true; }));
  return handled;
}

TEST(Message, RefusesEveryTruncationAndExcess) {
  // The tree mixes integers, a double, null, a bool, strings and bytes, so the cuts below fall
  // inside many kinds of value.
  const Message whole = Tree::Create({{"list", {1, -2, 0.5, nullptr, true}},
                                      {"bytes", base::Value::binary({1, 2})}});
  EXPECT_TRUE(Parses<Tree>(whole));
  for (size_t size = 0; size < whole.payload.size(); ++size) {
    EXPECT_FALSE(Parses<Tree>({whole.type, whole.payload.substr(0, size)}))
        << size;
  }
  EXPECT_FALSE(Parses<Tree>({whole.type, whole.payload + '!'}));
}

TEST(Message, RefusesImpossibleValues) {
  // These five bytes open a list of one element without giving the element. Repeated, each list
  // holds the next, a million deep, with one value at the bottom; a reader recursing without a
  // limit would overflow its stack.
  const std::string list_of_one =
      Tree::Create(base::ListValue(1)).payload.substr(0, 5);
  std::string bottomless;
  for (int i = 0; i < 1'000'000; ++i) bottomless += list_of_one;
  EXPECT_FALSE(Parses<Tree>({1, bottomless + '\0'}));
  EXPECT_FALSE(Parses<Tree>({1, "\xFF"}));
  // Read as a little-endian count, these bytes announce 2,147,483,647 rectangles, and none
  // follows.
  EXPECT_FALSE(Parses<Rects>({2, "\xFF\xFF\xFF\x7F"}));
  EXPECT_FALSE(Parses<Rects>(Rects::Create({{.width = -1}})));
  // A question whose sender is not waiting.
  EXPECT_FALSE(Parses<Question>({3, internal::Serialize(1)}));
}

TEST(Channel, ReleasesTheSenderOfAnUnansweredMessage) {
  base::MessageLoop loop;
  auto [ours, theirs] = Channel::CreateSocketPair();
  // For an even number the reply is dropped without being called. That alone must release the
  // waiting sender, which then gets nullopt.
  const auto answer_odd = [](int n, Question::Reply reply) {
    if (n % 2) reply(-n);
  };
  Channel parent(std::move(ours), Channel::Side::kParent,
                 {.on_message =
                      [&](const Message& message) {
                        Question::Dispatch(message, answer_odd);
                      },
                  .on_closed = [&] { loop.QuitWhenIdle(); }});
  base::Thread thread("child");
  // The descriptor crosses to the thread as a plain number, which nothing owns until the task
  // wraps it again. The calls block, so they need a thread other than the one whose loop answers
  // them. When the task ends, the child channel closes and on_closed stops the loop.
  thread.task_runner()->PostTask([fd = theirs.release()] {
    Channel child(base::ScopedFd(fd), Channel::Side::kChild, {});
    EXPECT_EQ(Question::Call(child, 2), std::nullopt);
    EXPECT_EQ(Question::Call(child, 3), -3);
  });
  loop.Run();
}

TEST(Channel, ClosesOnAMalformedFrame) {
  base::MessageLoop loop;
  auto [ours, theirs] = Channel::CreateSocketPair();
  Channel parent(std::move(ours), Channel::Side::kParent,
                 {.on_message = [](const Message&) { ADD_FAILURE(); },
                  .on_closed = [&] { loop.QuitWhenIdle(); }});
  const std::string garbage(64, '\xFF');
  // The bytes go straight into the socket, past any framing. This end stays open until the test is
  // over, so on_closed can only come from the parent refusing them.
  ASSERT_EQ(write(theirs.get(), garbage.data(), garbage.size()), 64);
  loop.Run();
  EXPECT_FALSE(parent.Send(Tree::Create(1)));
}

}  // namespace
}  // namespace ipc
