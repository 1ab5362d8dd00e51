/*
 * Checks that the text form of a media id survives parsing and writing, and that malformed text is
 * refused.
 */
#include "platform/engine/desktop_media_id.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DesktopMediaIdTest, ParsesWhatItWritesAndNothingElse) {
  for (const char* text : {"screen:0:0", "screen:-1:0", "window:4194310:0"}) {
    const auto id = DesktopMediaId::Parse(text);
    ASSERT_TRUE(id) << text;
    EXPECT_EQ(id->ToString(), text);
  }
  // The last number is accepted but not kept: 3 is written back as 0.
  EXPECT_EQ(DesktopMediaId::Parse("window:12:3")->ToString(), "window:12:0");
  // The twenty nines overflow 64 bits and must fail rather than wrap.
  for (const char* text : {"", "screen", "screen:", "screen:1",
                           "screen:1:", "screen:x:0", "screen:1:0:0", "tab:1:0",
                           "screen:99999999999999999999:0", "window: 1:0"}) {
    EXPECT_FALSE(DesktopMediaId::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace engine
