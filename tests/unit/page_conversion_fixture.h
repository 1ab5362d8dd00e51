// What the printing tests share: documents to print, a loop to wait in, and
// looks at the files and processes that printing leaves.

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/base/timer.h"
#include "print_fixture.h"

namespace printing::testing {

// A PDF with a letter page for each text, which shows it.
inline std::string MakeTextPdf(const std::vector<std::string>& texts) {
  std::vector<print::FixturePage> pages;
  for (const std::string& text : texts) pages.push_back({{612, 792}, text});
  return print::MakePdf(pages);
}

inline std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> texts;
  for (int number = from; number <= to; ++number)
    texts.push_back("Page number " + std::to_string(number));
  return texts;
}

// The output of a command, which must succeed.
inline std::string Run(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command << ": " << output;
  return output;
}

// The text of each page of a PDF file.
inline std::vector<std::string> PagesOfFile(const std::string& path) {
  const std::string text = Run("pdftotext -layout '" + path + "' -");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t end; (end = text.find('\f', start)) != std::string::npos;
       start = end + 1) {
    std::string page = text.substr(start, end - start);
    const auto first = page.find_first_not_of(" \n");
    const auto last = page.find_last_not_of(" \n");
    pages.push_back(
        first == std::string::npos ? "" : page.substr(first, last - first + 1));
  }
  return pages;
}

inline std::vector<std::string> PagesOf(const std::string& pdf) {
  const std::string path =
      ::testing::TempDir() + "pages" + std::to_string(getpid()) + ".pdf";
  std::ofstream(path, std::ios::binary) << pdf;
  auto pages = PagesOfFile(path);
  std::filesystem::remove(path);
  return pages;
}

// Runs the loop until `done`, or for at most `deadline`. Answers `done()`.
inline bool RunUntil(base::MessageLoop& loop, const std::function<bool()>& done,
                     std::chrono::seconds deadline = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  const auto past_end = [end] {
    return std::chrono::steady_clock::now() > end;
  };
  // A quit asked for before may end a run early: it runs again then.
  while (!done() && !past_end()) {
    base::Timer poll;
    poll.StartRepeating(std::chrono::milliseconds(2), [&] {
      if (done() || past_end()) loop.QuitWhenIdle();
    });
    loop.Run();
  }
  return done();
}

// The utility processes that this process launched and that still run or
// were not reaped.
inline std::vector<int> UtilityChildren() {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2 ||
        parent != getpid())
      continue;
    std::ifstream cmdline(entry.path() / "cmdline");
    const std::string arguments((std::istreambuf_iterator<char>(cmdline)),
                                std::istreambuf_iterator<char>());
    // One that is ending has let go of its memory, and its arguments with it,
    // some time before it becomes a zombie.
    if (state == 'Z' || arguments.empty() ||
        arguments.find("--type=utility") != std::string::npos)
      children.push_back(std::stoi(name));
  }
  return children;
}

// The conversion folders in the temporary folder.
inline std::vector<std::filesystem::path> ConversionFolders() {
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::temp_directory_path())) {
    if (entry.path().filename().string().starts_with("scoped_dir"))
      folders.push_back(entry.path());
  }
  return folders;
}

// The files in them.
inline int ConversionFileCount() {
  int count = 0;
  for (const auto& folder : ConversionFolders()) {
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator();
         entry.increment(error))
      ++count;
  }
  return count;
}

// Gives the tests a temporary folder of their own, as each conversion folder
// lies in the system's one.
class PrivateTempDir {
 public:
  PrivateTempDir() {
    path_ = ::testing::TempDir() + "printing" + std::to_string(getpid());
    std::filesystem::create_directories(path_);
    if (const char* old = getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", path_.c_str(), 1);
  }
  ~PrivateTempDir() {
    if (old_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", old_.c_str(), 1);
    }
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

 private:
  std::string path_;
  std::string old_;
};

}  // namespace printing::testing
