#include "quellmark/browser/pref_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/files.h"

namespace quellmark {
namespace {

class PrefServiceTest : public testing::Test {
 protected:
  ~PrefServiceTest() override { std::filesystem::remove(file_); }

  PrefService Open(bool persistent = true) {
    return {{{"a.path", "default"}, {"a.zoom", 0.0}}, file_, persistent};
  }

  const std::filesystem::path file_ =
      testing::TempDir() + "Preferences" + std::to_string(getpid());
};

TEST_F(PrefServiceTest, WritesTheLastValuesAndKeepsUnknownKeys) {
  base::WriteFileAtomically(file_, R"({"newer": [1]})");
  {
    PrefService prefs = Open();
    for (int zoom = 1; zoom <= 50; ++zoom) prefs.Set("a.zoom", zoom);
    prefs.SetFilePath("a.path", "/chosen");
    prefs.Set("a.path", 7);
  }
  Open(/*persistent=*/false).SetFilePath("a.path", "/in memory");
  EXPECT_EQ(base::ReadFileToString(file_),
            R"({"a":{"path":"/chosen","zoom":50},"newer":[1]})");
  EXPECT_EQ(Open().GetFilePath("a.path"), "/chosen");
}

TEST_F(PrefServiceTest, RecoversFromAnyFile) {
  const std::string deep =
      R"({"a":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  for (const char* text : {"", R"({"a": {"pa)", "[]", R"({"a": "path"})",
                           R"({"a": {"path": 1}})", deep.c_str()}) {
    base::WriteFileAtomically(file_, text);
    EXPECT_EQ(Open().GetFilePath("a.path"), "default");
    Open().SetFilePath("a.path", "/chosen");
    EXPECT_EQ(Open().GetFilePath("a.path"), "/chosen");
  }
}

}  // namespace
}  // namespace quellmark
