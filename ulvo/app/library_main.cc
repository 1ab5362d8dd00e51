// The entry of the library that holds every role but the script runtime: the
// main process, renderers, the utility and plug-in processes and the crash
// service. The executable loads it and calls this.

#include "ulvo/app/process_start.h"
#include "ulvo/app/ulvo_main_delegate.h"
#include "ulvo/common/crash_reporter/crash_service_main.h"

extern "C" [[gnu::visibility("default")]] int VantorinMain(
    int argc, char** argv, const engine::hooks::LaunchedSpare* spares,
    size_t spare_count) {
  const std::vector<std::string> arguments = ulvo::StartProcess(argc, argv);
  if (arguments.empty()) return EXIT_FAILURE;
  if (ulvo::IsCrashService()) return ulvo::crash_service::Main();

  ulvo::UlvoMainDelegate delegate;
  return engine::ContentMain(delegate, {spares, spare_count});
}
