/*
 * Checks the two duties of a guest view's container: being found by its element id while it
 * exists, and passing the sizes of its element on to a callback. Ids are kept in a table that the
 * whole process shares, so each test uses its own.
 */
#include "ulvo/renderer/guest_view_container.h"

#include <gmock/gmock.h>

#include "platform/base/message_loop.h"

namespace ulvo {
namespace {

using ::testing::ElementsAre;

TEST(GuestViewContainer, IsFoundByItsIdUntilItGoesAndKeepsTheFirstOfAnId) {
  EXPECT_EQ(GuestViewContainer::FromElementInstanceId(9001), nullptr);
  auto first = std::make_unique<GuestViewContainer>();
  first->SetElementInstanceID(9001);
  EXPECT_EQ(GuestViewContainer::FromElementInstanceId(9001), first.get());
  {
    // A second with the same id takes nothing from the first, even as it goes.
    GuestViewContainer second;
    second.SetElementInstanceID(9001);
    EXPECT_EQ(GuestViewContainer::FromElementInstanceId(9001), first.get());
  }
  EXPECT_EQ(GuestViewContainer::FromElementInstanceId(9001), first.get());
  first.reset();
  EXPECT_EQ(GuestViewContainer::FromElementInstanceId(9001), nullptr);
}

TEST(GuestViewContainer, HandsOnEachLaterResizeInOrderEvenAfterItHasGone) {
  base::MessageLoop loop;
  std::vector<std::pair<int, int>> heard;
  auto container = std::make_unique<GuestViewContainer>();
  container->SetElementInstanceID(9002);
  // Not remembered for a callback that comes later.
  container->DidResizeElement({1, 1});
  // The callback writes into `heard` by reference and runs only inside loop.Run(), so `heard` must
  // outlive the loop's run.
  container->SetElementResizeCallback([&](const base::Size& size) {
    heard.emplace_back(size.width, size.height);
  });
  container->DidResizeElement({10, 20});
  container->DidResizeElement({30, 40});
  // Both resizes are still waiting in the loop here, so they can't depend on the container.
  container.reset();
  // Queued behind the resizes, so both are delivered before the loop ends.
  loop.task_runner()->PostTask([&] { loop.QuitWhenIdle(); });
  loop.Run();
  EXPECT_THAT(heard, ElementsAre(std::pair(10, 20), std::pair(30, 40)));
}

}  // namespace
}  // namespace ulvo
