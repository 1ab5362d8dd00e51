#include "ulvo/common/accelerator_util.h"

#include <gmock/gmock.h>

#include "platform/base/logging.h"

namespace ulvo {
namespace {

using desktop::Accelerator;

TEST(Accelerators, Parse) {
  const std::pair<const char*, Accelerator> kCases[] = {
      {"CommandOrControl+Shift+Z", {90, 6}},
      {" cmdorctrl +\tSHIFT+ +z+shift", {90, 6}},
      {"Ctrl+Plus", {187, 6}},
      {"Ctrl+Shift+=", {187, 6}},
      {"Alt+F4", {115, 8}},
      {"1", {49, 0}},
      {"!", {49, 2}},
      {"Alt+\"", {222, 10}},
      {"`", {192, 0}},
      {"Super+F12", {123, 128}},
      {"F24", {135, 0}},
      {"f", {70, 0}},
      {"A+B", {66, 0}},
      {"Return", {13, 0}},
      {"VolumeUp", {175, 0}},
  };
  for (const auto& [text, expected] : kCases) {
    EXPECT_EQ(ParseAccelerator(text), expected) << text;
  }
}

TEST(Accelerators, RefusalsAreExplained) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Hyper+é", "can only contain ASCII characters"},
      {"Cmd+A", "Invalid accelerator token: cmd"},
      {"PrintScreen", "Invalid accelerator token: printscreen"},
      {"F25", "f25 is not available on keyboard"},
      {"F0", "f0 is not available on keyboard"},
      {"Foo", "foo is not available on keyboard"},
      {"Ctrl++", "doesn't contain a valid key"},
      {"A+\x01", "doesn't contain a valid key"},
      {"", "doesn't contain a valid key"},
  };
  base::SetLoggingEnabled(true);
  for (const auto& [text, reason] : kCases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseAccelerator(text), std::nullopt) << text;
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr(reason));
  }
  base::SetLoggingEnabled(false);
}

TEST(Accelerators, KeyEventsHaveTheirOwnVocabulary) {
  const std::pair<const char*, int> kCases[] = {
      {"enter", 13}, {"control", 17}, {"printscreen", 44},
      {"Enter", 0},  {"esc", 0},      {"f1", 0},
      {"a", 0}};
  for (const auto& [name, code] : kCases) {
    EXPECT_EQ(KeyCodeFromKeyName(name), code) << name;
  }
  EXPECT_EQ(KeyCodeFromCharacter(u'A'), Accelerator());
  EXPECT_EQ(KeyCodeFromCharacter(0x7F), Accelerator{46});
}

}  // namespace
}  // namespace ulvo
