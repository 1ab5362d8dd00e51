// The entry of the executable, which chooses the role of the process.

#include <uv.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/command_line.h"
#include "platform/base/process.h"
#include "platform/base/strings.h"
#include "platform/crash/exception_handler.h"
#include "ulvo/app/node_main.h"
#include "ulvo/app/ulvo_main_delegate.h"
#include "ulvo/common/crash_reporter/crash_service_main.h"

namespace {

constexpr const char* kRunAsNodeVariables[] = {
    "VANTORIN_RUN_AS_NODE", "ULVO_SHELL_INTERNAL_RUN_AS_NODE"};

bool IsRunAsNode() {
  return std::ranges::any_of(kRunAsNodeVariables, base::IsEnvSet);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// In a build for scripts/test --sanitize, a process that has none of its
// options (a child that an application starts with an environment of its own)
// still stops at a memory error, but is not checked for leaks: those reports
// need the run's suppressions.
extern "C" __attribute__((visibility("default"), used)) const char*
__asan_default_options() {
  return "detect_leaks=0";
}
#endif

#if defined(__SANITIZE_THREAD__)
// Likewise for scripts/test --sanitize=thread, which asks for reports: without
// the run's suppressions for the libraries that are not instrumented, a
// process would report races in them that are none.
extern "C" __attribute__((visibility("default"), used)) const char*
__tsan_default_options() {
  return "report_bugs=0";
}
#endif

int main(int argc, char** argv) {
  // libuv takes over the original memory, for `process.title`.
  argv = uv_setup_args(argc, argv);
  // Before the script engines install theirs, to which ours comes second.
  crash::ExceptionHandler::InstallDormant();
  const std::vector<std::string> arguments(argv, argv + argc);
  if (!std::ranges::all_of(arguments, base::IsValidUtf8)) {
    std::fputs("Could not convert arguments to utf8.", stderr);
    return EXIT_FAILURE;
  }
  base::CommandLine::Init(arguments);

  if (IsRunAsNode()) return ulvo::NodeMain(arguments);
  if (base::IsEnvSet("ULVO_SHELL_INTERNAL_CRASH_SERVICE"))
    return ulvo::crash_service::Main();

  ulvo::UlvoMainDelegate delegate;
  return engine::ContentMain(delegate);
}
