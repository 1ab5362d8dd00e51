// Writes the events of all request contexts to the file that the switch
// "log-net-log" names. After every event that file is a whole JSON document:
//
//   {"constants": {...}, "events": [...]}
//
// The shell's NetLog; platform/net/net_log.h is the interface (net::NetLog)
// that requests report to.

#pragma once

#include <fstream>
#include <memory>

#include "platform/net/net_log.h"

namespace quellmark {

class NetLog : public net::NetLog {
 public:
  // Opens the file on the first call that finds the switch. Null without the
  // switch or the file. UI thread.
  static std::shared_ptr<NetLog> StartLogging();

  explicit NetLog(std::ofstream file);

  // net::NetLog:
  void AddEvent(uint64_t request_id, const char* type,
                base::Value parameters) override;

 private:
  void Append(const std::string& text);

  // FILE thread.
  std::ofstream file_;
  // IO thread.
  bool has_events_ = false;
};

}  // namespace quellmark
