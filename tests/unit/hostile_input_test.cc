// Inputs that the fuzz targets in fuzz/ found, each kept as a case so that the
// ordinary suite checks its mend without the fuzzer.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/url.h"
#include "platform/net/internal/soup_headers.h"
#include "ulvo/browser/debugger_command_reader.h"

namespace {

using namespace std::string_literals;

// GLib's relaxed parser leaves a path that no host can precede, and its join
// then refused with a null that crashed the caller.
TEST(HostileInputTest, AHostThatLeavesARelativePathMakesNoUrl) {
  for (const char* text :
       {"http://a.test ecreGET ;/x HTTP/C e/x", "ws://h ;/p", "foo://b ;a"}) {
    const base::Url url(text);
    EXPECT_FALSE(url.is_valid()) << text;
    EXPECT_EQ(url.spec(), text);
  }
  EXPECT_EQ(base::Url("http://a.test/x;y").spec(), "http://a.test/x;y");
}

TEST(HostileInputTest, TheGatewayRefusesARequestWhoseHostMakesNoUrl) {
  const std::string head =
      "creGET /x HTTP/1.1\r\nHost: a.test\recreGET ;/x HTTP/C\re\nonuent-Lung"
      "\x96\x96\x96\x96\x96\x96\x96\x96\x96\x96\x96\x96\x96th: 3\r\n\r\n"s;
  uint64_t body_size = 0;
  EXPECT_FALSE(net::ParseRequestHead(head, false, &body_size));
  EXPECT_TRUE(net::ParseRequestHead("GET /x HTTP/1.1\r\nHost: a.test\r\n\r\n",
                                    false, &body_size));
}

using Status = ulvo::DebuggerCommandReader::Status;

// The commands come out whole whatever the pieces they arrive in.
TEST(HostileInputTest, DebuggerCommandsSurviveAnyCut) {
  const std::string stream =
      "Content-Length: 2\r\n\r\n{}Content-Length: 0\r\n\r\n"
      "Content-Length: 3\r\n\r\nabc";
  for (size_t piece = 1; piece <= stream.size(); ++piece) {
    ulvo::DebuggerCommandReader reader;
    std::vector<std::string> commands;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.Append(std::string_view(stream).substr(at, piece));
      for (std::string command; reader.Next(&command) == Status::kCommand;)
        commands.push_back(command);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"{}", "", "abc"})) << piece;
  }
}

TEST(HostileInputTest, AMalformedDebuggerHeaderEndsTheClient) {
  const std::string kMalformed[] = {
      "Content-Length: -1\r\n\r\n",
      "Content-Length: 67108865\r\n\r\n",
      "Content-Length: 9x\r\n\r\n",
      "Length: 2\r\n\r\n{}",
      "Content-Length: 99999999999999999999999\r\n\r\n",
      std::string(65, 'a'),
      "Content-Length: 1" + std::string(50, ' ') + "\r\n\r\n",
  };
  for (const std::string& bytes : kMalformed) {
    ulvo::DebuggerCommandReader reader;
    reader.Append(bytes);
    std::string command;
    EXPECT_EQ(reader.Next(&command), Status::kMalformed) << bytes;
    // And stays so, until the next client.
    reader.Append("Content-Length: 0\r\n\r\n");
    EXPECT_EQ(reader.Next(&command), Status::kMalformed);
    reader.Clear();
    reader.Append("Content-Length: 0\r\n\r\n");
    EXPECT_EQ(reader.Next(&command), Status::kCommand);
  }
}

}  // namespace
