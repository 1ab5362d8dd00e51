#include "ulvo/app/process_start.h"

#include <uv.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/command_line.h"
#include "platform/base/strings.h"
#include "platform/crash/exception_handler.h"

namespace ulvo {

std::vector<std::string> StartProcess(int argc, char** argv) {
  // libuv takes over the original memory, for `process.title`.
  argv = uv_setup_args(argc, argv);
  // Before the script engines install theirs, to which ours comes second.
  crash::ExceptionHandler::InstallDormant();
  std::vector<std::string> arguments(argv, argv + argc);
  if (!std::ranges::all_of(arguments, base::IsValidUtf8)) {
    std::fputs("Could not convert arguments to utf8.", stderr);
    return {};
  }
  base::CommandLine::Init(arguments);
  return arguments;
}

}  // namespace ulvo
