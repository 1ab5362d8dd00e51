#include <gmock/gmock.h>

#include "ulvo/app/ulvo_content_client.h"

namespace ulvo {
namespace {

TEST(PepperFlashInfo, FillsInShortVersions) {
  const std::pair<const char*, std::pair<const char*, const char*>> kCases[] = {
      {"20.0.0.228", {"20.0.0.228", "Shockwave Flash 20.0 r0"}},
      {"20", {"20.2.999.999", "Shockwave Flash 20.2 r999"}},
      {"", {"11.2.999.999", "Shockwave Flash 11.2 r999"}},
      {" 21 . . 3 ", {"21.3.999.999", "Shockwave Flash 21.3 r999"}},
  };
  for (const auto& [given, expected] : kCases) {
    const engine::PluginInfo info = CreatePepperFlashInfo("/p.so", given);
    EXPECT_EQ(info.version, expected.first) << given;
    EXPECT_EQ(info.description, expected.second) << given;
  }
  const engine::PluginInfo info = CreatePepperFlashInfo("/p.so", "1");
  EXPECT_EQ(info.name, "Shockwave Flash");
  EXPECT_EQ(info.permissions, 63u);
  ASSERT_EQ(info.mime_types.size(), 2u);
  EXPECT_EQ(info.mime_types[0].type, "application/x-shockwave-flash");
  EXPECT_EQ(info.mime_types[1].extension, "spl");
}

}  // namespace
}  // namespace ulvo
