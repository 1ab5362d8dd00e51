#include "platform/crash/report_sender.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace crash {
namespace {

// A collection server on loopback: "/ok" takes a report, "/reject" refuses it
// and "/fail" fails.
constexpr char kServer[] = R"(
import http.server, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers['Content-Length']))
        status = {'/ok': 200, '/reject': 404}.get(self.path, 500)
        self.send_response(status)
        self.end_headers()
        self.wfile.write(b' report-7 \nforged,line\n')
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
print(server.server_port, flush=True)
server.serve_forever()
)";

class ReportSenderTest : public testing::Test {
 protected:
  void SetUp() override {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    server_ = fork();
    if (server_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      execlp("python3", "python3", "-c", kServer, nullptr);
      _exit(127);
    }
    close(output[1]);
    FILE* const printed = fdopen(output[0], "r");
    int port = 0;
    ASSERT_EQ(fscanf(printed, "%d", &port), 1);
    fclose(printed);
    base_ = "http://127.0.0.1:" + std::to_string(port);
    std::ofstream(dump_) << "MDMP";
  }
  void TearDown() override {
    std::filesystem::remove(dump_);
    std::filesystem::remove(checkpoint_);
    if (server_ > 0) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
  }

  std::string base_;
  pid_t server_ = -1;
  const std::string prefix_ =
      testing::TempDir() + "sender" + std::to_string(getpid());
  const std::filesystem::path dump_ = prefix_ + ".dmp";
  const std::filesystem::path checkpoint_ = prefix_ + ".checkpoint";
};

TEST_F(ReportSenderTest, SendsRejectsFailsAndKeepsToTheDailyLimit) {
  ReportSender sender(checkpoint_, 1, std::chrono::seconds(10));
  std::string id;
  using Result = ReportSender::Result;
  EXPECT_EQ(sender.SendCrashReport(base_ + "/reject", {{"a", "b"}}, dump_, &id),
            Result::kRejected);
  EXPECT_EQ(sender.SendCrashReport(base_ + "/fail", {}, dump_, &id),
            Result::kFailed);
  EXPECT_EQ(sender.SendCrashReport("http://127.0.0.1:1/", {}, dump_, &id),
            Result::kFailed);
  EXPECT_EQ(sender.SendCrashReport(base_ + "/ok", {{"ü", "✓"}}, dump_, &id),
            Result::kSent);
  EXPECT_EQ(id, "report-7");
  // The checkpoint counts across senders.
  ReportSender later(checkpoint_, 1, std::chrono::seconds(10));
  EXPECT_EQ(later.SendCrashReport(base_ + "/ok", {}, dump_, &id),
            Result::kThrottled);
}

}  // namespace
}  // namespace crash
