#include "ulvo/browser/node_debugger.h"

#include <gtest/gtest.h>

#include <climits>

namespace ulvo {
namespace {

TEST(NodeDebuggerTest, APortIsTheNumberThatTheValueStartsWith) {
  constexpr std::pair<const char*, int> kPorts[] = {
      {"", 5858},       {"9229", 9229},
      {"12ab", 12},     {"abc", 0},
      {" +7", 7},       {"-1", -1},
      {"70000", 70000}, {"99999999999999999999", INT_MAX},
  };
  for (const auto& [value, port] : kPorts)
    EXPECT_EQ(NodeDebugger::ParsePort(value), port) << value;
}

}  // namespace
}  // namespace ulvo
