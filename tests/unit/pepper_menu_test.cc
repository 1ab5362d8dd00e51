#include <gmock/gmock.h>

#include "platform/plugin/resource_host.h"
#include "services/plugins/pepper_flash_menu_host.h"

namespace plugins {
namespace {

// A chain of submenus `depth` levels deep, each with one entry.
std::string NestedMenu(int depth) {
  ipc::Writer writer;
  for (int level = 0; level <= depth; ++level) {
    writer.Write(uint32_t{1});
    writer.Write(uint32_t{1});
    writer.Write(int32_t{level < depth ? 3 : 0});
    writer.Write(std::string("entry"));
    writer.Write(int32_t{level});
    writer.Write(true);
    writer.Write(false);
  }
  return writer.Take();
}

TEST(PlayerMenu, ReadsWhatConversionCanJudge) {
  // Conversion refuses a third level; reading still takes it, so that it can.
  const auto deep = ReadPlayerMenu(NestedMenu(3));
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->items[0].submenu->items[0].submenu->items[0].submenu->count,
            1u);
  EXPECT_TRUE(ReadPlayerMenu(NestedMenu(2)));
}

TEST(PlayerMenu, RefusesWhatNoMenuCouldBe) {
  ipc::Writer huge;
  huge.Write(uint32_t{0xffffffff});
  huge.Write(uint32_t{0xffffffff});
  const std::string cases[] = {
      "",
      NestedMenu(4),
      NestedMenu(10000),
      huge.Take(),
      NestedMenu(1) + "trailing",
      NestedMenu(1).substr(0, 20),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(ReadPlayerMenu(bytes));
}

}  // namespace
}  // namespace plugins
