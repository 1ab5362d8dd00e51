#include "ulvo/common/crash_reporter/crash_service.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/command_line.h"
#include "platform/base/fd_watcher.h"
#include "platform/crash/report_sender.h"
#include "ulvo/common/crash_reporter/crash_paths.h"

namespace ulvo {
namespace {

// Written by the handler of SIGTERM.
int g_terminate = -1;

// SIGTERM ends the service as the last client would. A handler, not a
// signalfd: the threads that the process had before this one would take a
// signal that only this thread blocks, and die of it.
void CatchTerminate() {
  if (g_terminate < 0) g_terminate = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = [](int) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(g_terminate, &one, 8);
  };
  sigaction(SIGTERM, &action, nullptr);
}

using namespace std::chrono_literals;
using crash::ReportSender;

constexpr char kDumpLocation[] = "breakpad-dump-location";
constexpr std::chrono::seconds kNetworkTimeout{30};
constexpr auto kExitDelay = 1000ms;

// Moves the dump into the folder, also from another file system. Answers the
// new path, or the old one if the move failed.
std::filesystem::path MoveDump(const std::filesystem::path& dump,
                               const std::filesystem::path& folder,
                               const CrashService::Log& log) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path moved = folder / dump.filename();
  std::filesystem::rename(dump, moved, error);
  if (error) {
    error.clear();
    std::filesystem::copy_file(
        dump, moved, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) std::filesystem::remove(dump, error);
  }
  if (error) {
    log("could not move the dump to " + folder.string() + ": " +
        error.message());
    return dump;
  }
  return moved;
}

}  // namespace

// What the upload threads share with the service, which may end before them.
struct CrashService::Uploads {
  Uploads(std::filesystem::path checkpoint, int max_reports, std::string url)
      : sender(std::move(checkpoint), max_reports, kNetworkTimeout),
        url(std::move(url)) {}

  ReportSender sender;
  const std::string url;
  // One attempt at a time.
  std::mutex sending;
  // First attempts that are under way, which the exit waits for.
  std::mutex mutex;
  std::condition_variable changed;
  int first_attempts = 0;
  // Dumps whose uploads have ended, and of those the ones sent.
  int dumps_handled = 0;
  int dumps_sent = 0;
};

CrashService::Schedule CrashService::DefaultSchedule() {
  return {0s, 15min, 1h, 4h, 8h, 24h};
}

CrashService::CrashService(Log log, Schedule schedule)
    : log_(std::move(log)), schedule_(std::move(schedule)) {}

CrashService::~CrashService() = default;

bool CrashService::Initialize(const std::string& application_name,
                              const std::filesystem::path& report_directory,
                              const std::filesystem::path& dump_directory) {
  CatchTerminate();
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  std::filesystem::path dumps = dump_directory;
  if (command_line.HasSwitch("dumps-dir"))
    dumps = command_line.GetSwitchValue("dumps-dir");
  const int max_reports =
      std::atoi(command_line.GetSwitchValue("max-reports").c_str());
  const std::string url = command_line.GetSwitchValue("reporter-url");
  reporter_tag_ = command_line.HasSwitch("reporter")
                      ? command_line.GetSwitchValue("reporter")
                      : "crash svc";
  // Without a server to upload to, the dumps stay.
  if (max_reports > 0 && !url.empty()) {
    uploads_ = std::make_shared<Uploads>(
        report_directory / "crash_checkpoint.txt", max_reports, url);
  }
  const std::filesystem::path socket = GetCrashServiceSocket(report_directory);
  server_ = crash::CrashGenerationServer::Listen(socket, dumps, this);
  if (!server_) {
    log_("could not create dumper");
    return false;
  }
  log_("socket is " + socket.string() + "\ndumps at " + dumps.string());
  if (uploads_) {
    log_("server is " + url + "\nmaximum " + std::to_string(max_reports) +
         " reports/day\nreporter is " + reporter_tag_);
  }
  return true;
}

int CrashService::RunLoop() {
  {
    const base::FdWatcher watcher(g_terminate,
                                  base::FdWatcher::Condition::kReadable,
                                  [this] { loop_.QuitWhenIdle(); });
    loop_.Run();
  }
  signal(SIGTERM, SIG_DFL);
  log_("session ending..");
  server_.reset();
  int handled = 0, sent = 0;
  if (uploads_) {
    // Every dump gets its first try; later tries end with the process.
    std::unique_lock lock(uploads_->mutex);
    uploads_->changed.wait(lock, [&] { return uploads_->first_attempts == 0; });
    handled = uploads_->dumps_handled;
    sent = uploads_->dumps_sent;
  }
  log_("clients connected :" + std::to_string(clients_connected_) +
       "\nclients terminated :" + std::to_string(clients_ended_) +
       "\ndumps serviced :" + std::to_string(handled) +
       "\ndumps reported :" + std::to_string(sent));
  return 0;
}

void CrashService::OnClientConnected(
    const crash::CrashGenerationServer::ClientInfo& client) {
  log_("client start. pid = " + std::to_string(client.pid));
  ++clients_connected_;
  exit_timer_.Stop();
}

std::map<std::string, std::string> CrashService::ReportParameters(
    const crash::CrashGenerationServer::ClientInfo& client) {
  std::map<std::string, std::string> parameters;
  for (const auto& [name, value] : client.parameters) parameters[name] = value;
  return parameters;
}

bool CrashService::WriteParametersFile(
    const std::filesystem::path& dump,
    const std::map<std::string, std::string>& parameters) {
  if (!dump.has_extension()) return false;
  std::ofstream file(std::filesystem::path(dump).replace_extension(".txt"),
                     std::ios::app | std::ios::binary);
  for (const auto& [name, value] : parameters)
    file << name << ':' << value << '\n';
  return bool(file.flush());
}

void CrashService::OnClientDumpRequest(
    const crash::CrashGenerationServer::ClientInfo& client,
    const std::filesystem::path& written) {
  std::map<std::string, std::string> parameters = ReportParameters(client);
  parameters["rept"] = reporter_tag_;
  std::filesystem::path dump = written;
  if (const auto location = parameters.find(kDumpLocation);
      location != parameters.end() && !location->second.empty()) {
    dump = MoveDump(dump, location->second, log_);
  }
  log_("dump for pid = " + std::to_string(client.pid) + " is " + dump.string());
  if (!WriteParametersFile(dump, parameters))
    log_("could not write custom info file");
  // A client that does not submit its dumps keeps them on disk.
  if (!uploads_ || !client.upload) return;

  {
    const std::lock_guard lock(uploads_->mutex);
    ++uploads_->first_attempts;
  }
  std::thread([uploads = uploads_, schedule = schedule_, parameters, dump,
               pid = client.pid, log = log_] {
    std::string report_id = "<unsent>";
    for (size_t attempt = 0; attempt < schedule.size(); ++attempt) {
      std::this_thread::sleep_for(schedule[attempt]);
      ReportSender::Result result;
      {
        const std::lock_guard sending(uploads->sending);
        log("trying to send report for pid = " + std::to_string(pid));
        std::string id;
        result = uploads->sender.SendCrashReport(uploads->url, parameters, dump,
                                                 &id);
        if (result == ReportSender::Result::kSent) {
          report_id = id;
          std::ofstream(dump.parent_path() / "uploads.log", std::ios::app)
              << std::time(nullptr) << ',' << id << '\n';
        } else {
          report_id = result == ReportSender::Result::kRejected ? "<rejected>"
                      : result == ReportSender::Result::kThrottled
                          ? "<throttled>"
                          : "<network issue>";
        }
      }
      log("dump for pid =" + std::to_string(pid) + " crash2 id =" + report_id);
      const bool ended = result == ReportSender::Result::kSent ||
                         result == ReportSender::Result::kRejected;
      {
        const std::lock_guard lock(uploads->mutex);
        uploads->dumps_handled += ended;
        uploads->dumps_sent += result == ReportSender::Result::kSent;
        if (attempt == 0) --uploads->first_attempts;
        uploads->changed.notify_all();
      }
      if (ended) break;
    }
    std::error_code error;
    if (!std::filesystem::remove(dump, error))
      log("could not delete " + dump.string());
  }).detach();
}

void CrashService::OnClientExited(
    const crash::CrashGenerationServer::ClientInfo& client) {
  log_("client end. pid = " + std::to_string(client.pid));
  if (++clients_ended_ < clients_connected_) return;
  exit_timer_.Start(kExitDelay, [this] {
    if (clients_ended_ < clients_connected_) return;
    log_("zero clients. exiting");
    loop_.QuitWhenIdle();
  });
}

}  // namespace ulvo
