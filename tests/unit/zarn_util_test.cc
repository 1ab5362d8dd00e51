#include "ulvo/common/zarn/zarn_util.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(ZarnUtil, SplitsAtTheDeepestArchive) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/app.zarn/x/y.txt", "/a/app.zarn | x/y.txt"},
      {"/a/APP.ZARN//y.txt", "/a/APP.ZARN | y.txt"},
      {"a.zarn/b.zarn/c", "a.zarn/b.zarn | c"},
      {"/a/app.zarn", "ordinary"},
      {"/a/app.zarn/", "ordinary"},
      {"/a/app.zarn.unpacked/x.txt", "ordinary"},
      {"", "ordinary"},
  };
  for (const auto& [path, expected] : cases) {
    const auto split = GetZarnArchivePath(path);
    EXPECT_EQ(split ? split->archive.native() + " | " + split->inner.native()
                    : "ordinary",
              expected);
  }
}

}  // namespace
}  // namespace zarn
