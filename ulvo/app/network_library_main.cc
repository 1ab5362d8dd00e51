// The entry of the library of WebKit's network process, when a spare takes its
// place: the network process runs none of Node.js, the toolkit or our modules,
// so its library holds only the engine's part of the role, and starts faster
// and lighter than the library of every other role would.

#include <cstddef>

#include "platform/base/command_line.h"
#include "platform/crash/exception_handler.h"
#include "platform/engine/content_main.h"

extern "C" [[gnu::visibility("default")]] int VantorinMain(
    int argc, char** argv, const engine::hooks::LaunchedSpare* spares,
    size_t spare_count) {
  crash::ExceptionHandler::InstallDormant();
  base::CommandLine::Init({argv, argv + argc});
  engine::NetworkProcessMain();
}
