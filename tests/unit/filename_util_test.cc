/*
 * Checks how a download gets its file name. The name in the Content-Disposition header comes
 * first, then the suggested name, then the last part of the URL's path, then the host, and at last
 * "download". Whichever is taken is reduced to a plain name within the length limit.
 */
#include "platform/net/filename_util.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(GenerateFileName, TakesTheFirstUsableNameAsAPlainName) {
  struct Case {
    const char* url;
    const char* content_disposition;
    const char* suggested_name;
    const char* expected;
  };
  // Only what follows the last slash or backslash is kept, and dots and blanks at both ends are
  // dropped. ".." leaves nothing, so the URL's "x" is used. A tab becomes an underscore.
  const Case kCases[] = {
      {"http://a.test/x/file.bin", "", "", "file.bin"},
      {"http://a.test/x/file.bin", "attachment; filename=\"r.txt\"", "s.txt",
       "r.txt"},
      {"http://a.test/x", "attachment; filename*=UTF-8''%C3%A9t%C3%A9.txt", "",
       "été.txt"},
      {"http://a.test/x", "attachment", "s.txt", "s.txt"},
      {"http://a.test/dir/a%20b.txt", "", "", "a b.txt"},
      {"http://a.test/", "", "", "a.test"},
      {"data:,x", "", "", "download"},
      // A server cannot lead out of the folder, nor hide the file.
      {"http://a.test/x", "attachment; filename=\"../../etc/passwd\"", "",
       "passwd"},
      {"http://a.test/x", "attachment; filename=\"..\\\\win.ini\"", "",
       "win.ini"},
      {"http://a.test/x", "attachment; filename=\"..\"", "", "x"},
      {"http://a.test/x", "attachment; filename=\" .profile. \"", "",
       "profile"},
      {"http://a.test/x", "attachment; filename=\"a\tb\"", "", "a_b"},
  };
  for (const auto& [url, content_disposition, suggested_name, expected] :
       kCases) {
    EXPECT_EQ(
        GenerateFileName(base::Url(url), content_disposition, suggested_name),
        expected)
        << url << ' ' << content_disposition;
  }
}

TEST(GenerateFileName, CutsLongNamesBetweenCharactersAndKeepsTheExtension) {
  std::string long_name;
  // Each é takes two bytes, so the stem has 400. Beside the four of ".txt" there is room for 251,
  // which would split a character; 125 whole ones take 250.
  for (int i = 0; i < 200; ++i) long_name += "é";
  const std::string name =
      GenerateFileName(base::Url("http://a.test/x"),
                       "attachment; filename=\"" + long_name + ".txt\"", "");
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(name.ends_with("é.txt")) << name;
}

}  // namespace
}  // namespace net
