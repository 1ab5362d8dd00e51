/*
 * Writes an upload log and checks which of its lines are read back as reports, and that a missing
 * file gives none.
 */
#include "ulvo/common/crash_reporter/crash_reporter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ulvo {
namespace {

TEST(CrashReporterTest, ReadsTheUploadLogLineByLine) {
  // The process id keeps test runs side by side from sharing a file.
  const std::string path =
      testing::TempDir() + "uploads" + std::to_string(getpid()) + ".log";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. Lines without a numeric date or without an id are skipped.
  std::ofstream(path) << "17,abc\r\n"
                         " 18 , def \n"
                         "x,skipped\n"
                         "19\n"
                         "\n"
                         "20,ghi,more\n"
                         "4102444800,after 2100\n";
  const auto reports = CrashReporter::GetUploadedReports(path);
  std::vector<std::pair<int64_t, std::string>> read;
  for (const auto& report : reports) read.emplace_back(report.date, report.id);
  EXPECT_EQ(
      read,
      (std::vector<std::pair<int64_t, std::string>>{
          {17, "abc"}, {18, "def"}, {20, "ghi"}, {4102444800, "after 2100"}}));
  std::filesystem::remove(path);
  EXPECT_TRUE(CrashReporter::GetUploadedReports(path).empty());
}

}  // namespace
}  // namespace ulvo
