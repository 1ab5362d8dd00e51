#include <gmock/gmock.h>

#include "services/plugins/custom_data.h"
#include "services/plugins/pepper_flash_clipboard_message_filter.h"

namespace plugins {
namespace {

TEST(CustomFormatRegistry, NamesAndNumbers) {
  CustomFormatRegistry registry;
  EXPECT_EQ(registry.Register(""), std::nullopt);
  EXPECT_EQ(registry.Register(std::string(51, 'x')), std::nullopt);
  EXPECT_EQ(registry.Register(std::string(50, 'x')), 4u);
  // The same name again is another format.
  EXPECT_EQ(registry.Register(std::string(50, 'x')), 5u);
  for (uint32_t format = 6; format <= 14; ++format)
    EXPECT_EQ(registry.Register("more"), format);
  EXPECT_EQ(registry.Register("twelfth"), std::nullopt);
  EXPECT_TRUE(registry.IsFormatRegistered(14));
  EXPECT_FALSE(registry.IsFormatRegistered(15));
  EXPECT_EQ(registry.GetFormatName(4), std::string(50, 'x'));
  EXPECT_EQ(registry.GetFormatName(3), "");
}

TEST(CustomData, RoundTripsInNameOrder) {
  const auto block = WriteCustomDataBlock(
      {{u"b/type", std::string("two\0", 4)}, {u"a", "one"}, {u"c", ""}});
  ASSERT_TRUE(block);
  EXPECT_EQ(ReadCustomDataEntry(*block, u"a"), "one");
  EXPECT_EQ(ReadCustomDataEntry(*block, u"b/type"), std::string("two\0", 4));
  EXPECT_EQ(ReadCustomDataEntry(*block, u"c"), "");
  EXPECT_FALSE(FindFormatInCustomData(*block, u"d"));
  // "a" comes first, right after the payload size and the count.
  EXPECT_EQ(block->substr(8, 4), std::string("\1\0\0\0", 4));
}

TEST(CustomData, BrokenBlocksHaveNothing) {
  const std::string block = *WriteCustomDataBlock({{u"name", "data"}});
  const std::string cases[] = {
      "",
      "not a pickle",
      block.substr(0, block.size() - 4),  // Its header claims more.
      std::string("\xff\xff\xff\xff", 4) + block.substr(4),
  };
  for (const std::string& broken : cases) {
    EXPECT_FALSE(FindFormatInCustomData(broken, u"name"));
    EXPECT_EQ(ReadCustomDataEntry(broken, u"name"), std::nullopt);
  }
  // The name is there, but its bytes are cut off: no data rather than empty.
  std::string cut = block;
  cut.resize(cut.size() - 4);
  const uint32_t size = static_cast<uint32_t>(cut.size() - 4);
  cut.replace(0, 4, reinterpret_cast<const char*>(&size), 4);
  EXPECT_TRUE(FindFormatInCustomData(cut, u"name"));
  EXPECT_EQ(ReadCustomDataEntry(cut, u"name"), std::nullopt);
}

}  // namespace
}  // namespace plugins
