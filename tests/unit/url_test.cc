#include "platform/base/url.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Url, Canonicalises) {
  const std::pair<const char*, const char*> kCases[] = {
      {" HTTP://Example.COM:80 ", "http://example.com/"},
      {"https://u:p@[::1]:8/a/../b c?é#x",
       "https://u:p@[::1]:8/b%20c?%C3%A9#x"},
      {"file:///a b/100%.html", "file:///a%20b/100%.html"},
      {"app://Host/x", "app://Host/x"},
      {"DATA:text/html,<p>a/../b", "data:text/html,<p>a/../b"},
      {"data:,Grüße\tx", "data:,Gr%C3%BC%C3%9Fe%09x"},
  };
  for (const auto& [text, canonical] : kCases) {
    EXPECT_TRUE(Url(text).is_valid()) << text;
    EXPECT_EQ(Url(text).spec(), canonical);
  }
  for (const char* text : {"", "words", "/a/b", "http://", "http://a:99999"}) {
    EXPECT_FALSE(Url(text).is_valid()) << text;
  }
}

TEST(Url, NamesOnlyLocalFiles) {
  const std::filesystem::path awkward = "/a b/#?%20é.html";
  EXPECT_EQ(Url("file:///a%20b/%23%3F%2520%C3%A9.html").ToFilePath(), awkward);
  EXPECT_EQ(Url("file:///a?query#fragment").ToFilePath(), "/a");
  EXPECT_EQ(Url("file://server/a").ToFilePath(), std::nullopt);
  EXPECT_EQ(Url("http://localhost/a").ToFilePath(), std::nullopt);
}

}  // namespace
}  // namespace base
