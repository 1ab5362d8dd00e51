// A thread that runs one proxy script, in a JavaScript context which has the
// functions of pac_functions.js and nothing else. Nobody waits for it to end.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/thread.h"
#include "platform/base/url.h"

namespace net {

class PacThread {
 public:
  explicit PacThread(std::string source);
  ~PacThread();

  // Answers on the calling thread; with none if the script throws or answers
  // anything but a string.
  void FindProxy(const base::Url& url,
                 std::function<void(std::optional<std::string>)> done);

 private:
  class Script;

  base::Thread thread_{"PAC"};
  std::shared_ptr<Script> script_;
};

}  // namespace net
