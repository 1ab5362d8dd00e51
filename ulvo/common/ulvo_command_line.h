// The arguments as the process received them. Unlike base::CommandLine, the
// list never changes; it is what scripts see in `process.argv`.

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
