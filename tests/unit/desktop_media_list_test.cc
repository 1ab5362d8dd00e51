// Cycles after the first, which the desktop capturer module does not wait for.

#include <gmock/gmock.h>

#include "platform/base/message_loop.h"
#include "services/desktop_media/native_desktop_media_list.h"

namespace desktop_media {
namespace {

// Window 1 changes its picture in the second cycle.
class ScriptedWindows : public desktop::Capturer {
 public:
  std::vector<Source> ListSources() override {
    // From the second cycle on, window 2 is gone, 4 is new, 3 has another name, and the order
    // differs.
    if (++cycle_ == 1) return {{1, "one"}, {2, "two"}, {3, "three"}};
    return {{3, "drei"}, {4, "four"}, {1, "one"}};
  }

  base::Bitmap Capture(int64_t id) override {
    // The picture is a single pixel. For window 1 its first byte is the cycle, so it goes from 1
    // to 2; the others stay the same.
    return base::Bitmap({1, 1}, {id == 1 ? cycle_ : uint8_t{0}, 0, 0, 255});
  }

 private:
  uint8_t cycle_ = 0;
};

struct SecondCycleLog : DesktopMediaListObserver {
  void Note(const char* what, size_t index) {
    log.push_back(what + std::to_string(index));
  }
  void OnSourceAdded(size_t index) override { Note("added ", index); }
  void OnSourceRemoved(size_t index) override { Note("removed ", index); }
  void OnSourceMoved(size_t, size_t index) override {
    Note("moved to ", index);
  }
  void OnSourceNameChanged(size_t index) override { Note("renamed ", index); }
  void OnSourceThumbnailChanged(size_t index) override {
    Note("repainted ", index);
  }
  // The first cycle only adds everything, so its log is thrown away and true asks for another. The
  // second ends the loop and returns false to stop the updates.
  bool OnRefreshFinished() override {
    if (++cycles == 1) {
      log.clear();
    } else {
      base::MessageLoop::Current()->QuitWhenIdle();
    }
    return cycles == 1;
  }

  int cycles = 0;
  std::vector<std::string> log;
};

TEST(NativeDesktopMediaList, ReportsOnlyWhatChanged) {
  base::MessageLoop loop;
  SecondCycleLog observer;
  NativeDesktopMediaList list(nullptr, std::make_unique<ScriptedWindows>());
  list.SetUpdatePeriod({});
  list.StartUpdating(&observer);
  loop.Run();
  // The list goes from 1 2 3 to 1 3, then 1 4 3, then 3 1 4, and ends as 3 4 1. Index 1 is
  // repainted as window 4's first picture, index 2 as window 1's changed one.
  EXPECT_THAT(
      observer.log,
      testing::ElementsAre("removed 1", "added 1", "moved to 0", "renamed 0",
                           "moved to 1", "repainted 1", "repainted 2"));
  // Window 3 was not repainted in this cycle, so its picture from the first one must have moved
  // along with it.
  EXPECT_FALSE(list.GetSources()[0].thumbnail.IsEmpty());
}

}  // namespace
}  // namespace desktop_media
