// The entry of the script runtime's library. It holds Node.js, the archive
// support and the modules that every process has, and none of the toolkit,
// engine, media, printing or PDF libraries that the other roles load.

#include "platform/engine/hooks/spare_handover.h"
#include "ulvo/app/node_main.h"
#include "ulvo/app/process_start.h"

// It has no use for spare renderers, which the executable launches only for
// the main process.
extern "C" [[gnu::visibility("default")]] int VantorinMain(
    int argc, char** argv, const engine::hooks::LaunchedSpare*, size_t) {
  const std::vector<std::string> arguments = ulvo::StartProcess(argc, argv);
  if (arguments.empty()) return EXIT_FAILURE;
  return ulvo::NodeMain(arguments);
}
