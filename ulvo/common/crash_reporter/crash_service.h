// The crash service: a process of this executable that writes the minidumps of
// the application's crashed processes, with their reporters' parameters beside
// them, and uploads them, trying again on a schedule. It ends by itself a
// second after the last of its clients has, or on SIGTERM. Its main thread
// runs the loop and writes the dumps; each upload has a thread of its own.

#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/base/timer.h"
#include "platform/crash/crash_generation_server.h"

namespace ulvo {

class CrashService : public crash::CrashGenerationServer::Delegate {
 public:
  // The pauses before each attempt at an upload.
  using Schedule = std::vector<std::chrono::seconds>;
  static Schedule DefaultSchedule();

  using Log = std::function<void(const std::string& line)>;

  CrashService(Log log, Schedule schedule = DefaultSchedule());
  CrashService(const CrashService&) = delete;
  ~CrashService() override;

  bool Initialize(const std::string& application_name,
                  const std::filesystem::path& report_directory,
                  const std::filesystem::path& dump_directory);
  int RunLoop();

  // A client's parameters, a later one of the same name replacing an earlier.
  static std::map<std::string, std::string> ReportParameters(
      const crash::CrashGenerationServer::ClientInfo& client);

  // The parameters file beside a dump: "name:value" lines, in UTF-8.
  static bool WriteParametersFile(
      const std::filesystem::path& dump,
      const std::map<std::string, std::string>& parameters);

 private:
  struct Uploads;

  // crash::CrashGenerationServer::Delegate:
  void OnClientConnected(
      const crash::CrashGenerationServer::ClientInfo& client) override;
  void OnClientDumpRequest(
      const crash::CrashGenerationServer::ClientInfo& client,
      const std::filesystem::path& dump) override;
  void OnClientExited(
      const crash::CrashGenerationServer::ClientInfo& client) override;

  const Log log_;
  const Schedule schedule_;
  base::MessageLoop loop_;
  std::unique_ptr<crash::CrashGenerationServer> server_;
  std::shared_ptr<Uploads> uploads_;
  std::string reporter_tag_;
  int clients_connected_ = 0;
  int clients_ended_ = 0;
  base::Timer exit_timer_;
};

}  // namespace ulvo
