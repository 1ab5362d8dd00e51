#include "platform/engine/trace_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/base/value.h"

namespace engine {
namespace {

TEST(TraceBufferTest, AFullBufferDropsTheNewestOrTheOldest) {
  const auto file = testing::TempDir() + "trace" + std::to_string(getpid());
  for (const auto& [options, first_kept] :
       {std::pair("", 0), {"record-continuously", 2}}) {
    TraceBuffer buffer({"*", options});
    for (size_t i = 0; i < buffer.capacity() + 2; ++i)
      buffer.Add({.name = "cut \xC3", .start = static_cast<int64_t>(i)});
    ASSERT_TRUE(buffer.WriteTo(file));

    // The first entry names the process.
    const auto trace = base::Value::parse(*base::ReadFileToString(file));
    EXPECT_EQ(trace["traceEvents"].size(), buffer.capacity() + 1);
    EXPECT_EQ(trace["traceEvents"][1]["ts"], first_kept);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
