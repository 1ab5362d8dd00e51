/*
 * Builds a JSON log piece by piece: the constructor writes the constants and opens the event
 * array, and AddEvent adds one element at a time. Both go through Append, which leaves the file
 * writing to the FILE thread.
 */
#include "quellmark/browser/net_log.h"

#include <utility>

#include "platform/base/browser_threads.h"
#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/net/net_errors.h"

namespace quellmark {
namespace {

constexpr char kLogNetLog[] = "log-net-log";

// Invalid UTF-8 in a string is replaced, where the default handler would throw.
std::string ToJson(const base::Value& value) {
  return value.dump(-1, ' ', false, base::Value::error_handler_t::replace);
}

base::Value GetConstants() {
  const auto argv = base::CommandLine::ForCurrentProcess().argv();
  base::Value constants;
  constants["clientInfo"]["command_line"] = base::JoinStrings(argv, " ");
// Expands once for each entry of NET_ERROR_LIST, mapping the error's name to its code.
#define NET_ERROR(name, code) constants["netError"]["ERR_" #name] = code;
  NET_ERROR_LIST(NET_ERROR)
#undef NET_ERROR
  return constants;
}

}  // namespace

std::shared_ptr<NetLog> NetLog::StartLogging() {
  static std::shared_ptr<NetLog> log;
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  // After a failed open, log is still null, so the next call tries again.
  if (log || !command_line.HasSwitch(kLogNetLog)) return log;
  const std::string path = command_line.GetSwitchValue(kLogNetLog);
  if (std::ofstream file{path}) {
    log = std::make_shared<NetLog>(std::move(file));
  } else {
    LOG(ERROR) << "Could not open file: " << path << "for net logging";
  }
  return log;
}

NetLog::NetLog(std::ofstream file) : file_(std::move(file)) {
  Append(R"({"constants":)" + ToJson(GetConstants()) + R"(,"events":[)");
}

void NetLog::AddEvent(uint64_t request_id, const char* type,
                      base::Value parameters) {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  // The flag is false only for the first event, which therefore gets no comma before it.
  Append((std::exchange(has_events_, true) ? ",\n" : "\n") +
         ToJson({{"time", now.time_since_epoch().count()},
                 {"type", type},
                 {"source", {{"id", request_id}}},
                 {"params", std::move(parameters)}}));
}

void NetLog::Append(const std::string& text) {
  // The log lasts as long as the process.
  base::FileThread()->PostTask([this, text] {
    constexpr std::string_view kEnd = "]}\n";
    file_ << text << kEnd;
    // Steps back over the 3 characters of kEnd, so that the next text overwrites them and the
    // array goes on. An event is longer than that, so nothing of the old end remains.
    file_.seekp(-std::ssize(kEnd), std::ios::cur);  // Also flushes.
  });
}

}  // namespace quellmark
