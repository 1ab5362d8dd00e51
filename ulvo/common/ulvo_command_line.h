// The arguments as the process received them. Unlike base::CommandLine, the
// list does not change once scripts can see it in `process.argv`; a renderer
// sets it again when its page's switches have come.

#pragma once

#include <string>
#include <vector>

namespace ulvo {

class UlvoCommandLine {
 public:
  static void Init(std::vector<std::string> argv) { argv_ = std::move(argv); }
  static const std::vector<std::string>& argv() { return argv_; }

 private:
  static inline std::vector<std::string> argv_;
};

}  // namespace ulvo
