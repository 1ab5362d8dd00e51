#include "ulvo/common/crash_reporter/crash_service_main.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/base/command_line.h"
#include "platform/base/message_loop.h"
#include "platform/crash/crash_generation_server.h"
#include "platform/crash/exception_handler.h"
#include "platform/crash/internal/protocol.h"
#include "ulvo/common/crash_reporter/crash_paths.h"
#include "ulvo/common/crash_reporter/crash_service.h"

namespace ulvo::crash_service {
namespace {

// Lines with the process, the thread and the time, appended to the file.
CrashService::Log MakeLog(const std::filesystem::path& file) {
  return [file](const std::string& text) {
    std::ofstream out(file, std::ios::app);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m%d/%H%M%S", std::localtime(&now));
    out << '[' << getpid() << ':' << syscall(SYS_gettid) << ':' << stamp << "] "
        << text << '\n';
  };
}

// Writes the dump of the one process that started this helper, with its
// parameters beside it.
class Helper : public crash::CrashGenerationServer::Delegate {
 public:
  int Run(const std::filesystem::path& directory) {
    server_ = crash::CrashGenerationServer::ServeConnection(
        base::ScopedFd(crash::internal::kHelperSocketFd), directory, this);
    loop_.Run();
    return 0;
  }

 private:
  void OnClientConnected(
      const crash::CrashGenerationServer::ClientInfo&) override {}
  void OnClientDumpRequest(
      const crash::CrashGenerationServer::ClientInfo& client,
      const std::filesystem::path& dump) override {
    CrashService::WriteParametersFile(dump,
                                      CrashService::ReportParameters(client));
  }
  void OnClientExited(
      const crash::CrashGenerationServer::ClientInfo&) override {
    loop_.QuitWhenIdle();
  }

  base::MessageLoop loop_;
  std::unique_ptr<crash::CrashGenerationServer> server_;
};

}  // namespace

int Main() {
  auto& command_line = base::CommandLine::ForCurrentProcess();
  if (command_line.HasSwitch(crash::ExceptionHandler::kHelperSwitch)) {
    return Helper().Run(
        command_line.GetSwitchValue(crash::ExceptionHandler::kHelperSwitch));
  }
  if (!command_line.HasSwitch("application-name")) {
    fprintf(stderr,
            "Application's name must be specified with --application-name\n");
    return 1;
  }
  const std::string name = command_line.GetSwitchValue("application-name");
  // The name becomes one folder in a temporary folder that others share too.
  if (name.empty() || name == "." || name == ".." ||
      name.find('/') != std::string::npos) {
    fprintf(stderr, "The application's name cannot name a folder: %s\n",
            name.c_str());
    return 1;
  }
  umask(077);
  const std::filesystem::path directory = GetCrashDirectory(name);
  mkdir(directory.c_str(), 0700);
  struct stat status {};
  if (lstat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != getuid()) {
    fprintf(stderr, "Cannot make the crash folder %s as this user's own\n",
            directory.c_str());
    return 2;
  }
  const CrashService::Log log = MakeLog(directory / "operation_log.txt");
  std::string arguments;
  for (const std::string& argument : command_line.argv())
    arguments += ' ' + argument;
  log("Session start. cmdline is [" + arguments.substr(1) + "]");

  // One service for an application: a second one leaves the first alone.
  const int lock = open(GetCrashServiceLock(directory).c_str(),
                        O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
    log("another service runs. exiting");
    return 2;
  }
  command_line.AppendSwitch("no-window");
  command_line.AppendSwitch("max-reports", "128");
  command_line.AppendSwitch("reporter", "vantorin-crash-service");

  CrashService service(log);
  if (!service.Initialize(name, directory, directory)) return 2;
  log("Ready to process crash requests");
  const int code = service.RunLoop();
  log("Session end. return code is " + std::to_string(code));
  return code;
}

}  // namespace ulvo::crash_service
