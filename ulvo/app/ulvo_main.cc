// The entry of the executable. It takes every role, but loads only what its
// role needs: the script runtime's library holds Node.js and the archive
// support, the network process's only the engine's part of it, the other
// library everything else. A process of the script runtime (every
// `child_process.fork` of one, too) so never loads the toolkit, the engine,
// media, printing or PDF libraries, whose loading and relocation would take
// most of its start.

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/content_main.h"
#include "platform/engine/hooks/spare_handover.h"
#include "platform/engine/hooks/spare_renderer.h"
#include "ulvo/app/process_start.h"

namespace {

// The value of `--NAME=` among the switches before the first argument, where
// the main process puts its own, or null.
const char* FindSwitch(char** argv, std::string_view name) {
  for (char** argument = argv + 1; *argument; ++argument) {
    const std::string_view text = *argument;
    if (!text.starts_with("--")) break;
    if (text.substr(2).starts_with(name) &&
        text.substr(2 + name.size()).starts_with('='))
      return *argument + 3 + name.size();
  }
  return nullptr;
}

// A stand-in is launched with the main process's end of the spare's socket,
// and only as a renderer or a network process.
int FindStandInSocket(char** argv) {
  const char* type = FindSwitch(argv, engine::kProcessTypeSwitch);
  const char* socket = FindSwitch(argv, engine::hooks::kStandInSwitch);
  if (!type || !socket ||
      (std::string_view(type) != engine::kRendererProcessType &&
       std::string_view(type) != engine::kNetworkProcessType))
    return -1;
  int kind = 0;
  socklen_t size = sizeof kind;
  const int fd = std::atoi(socket);
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &kind, &size) == 0 &&
                 kind == SOCK_SEQPACKET
             ? fd
             : -1;
}

// Wherever it was copied to; empty if it cannot be read.
std::string ExecutablePath() {
  char executable[PATH_MAX];
  const ssize_t length =
      readlink("/proc/self/exe", executable, sizeof executable - 1);
  return length > 0 ? std::string(executable, length) : std::string();
}

// Beside the executable.
std::string LibraryPath(const std::string& executable, const char* name) {
  if (executable.empty()) return name;
  return executable.substr(0, executable.rfind('/') + 1) + name;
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
  // A process that WebKit launched while a spare waited for it.
  if (const int socket = FindStandInSocket(argv); socket >= 0)
    return engine::hooks::RunStandIn(socket, argv, environ);
  if (FindSwitch(argv, engine::hooks::kSpareSwitch))
    engine::hooks::CloseInheritedDescriptors();
  // The processes for the first windows load their libraries while the main
  // process loads its own and starts Node.js: the network process, and two
  // renderers. One is for the first window that reaches Node.js, which takes
  // the view made ahead (PageViews), and one for the first that does not,
  // which cannot.
  using enum engine::hooks::SpareRole;
  constexpr engine::hooks::SpareRole kSpares[] = {kNetworkProcess, kRenderer,
                                                  kRenderer};
  const std::string executable = ExecutablePath();
  const char* const type = FindSwitch(argv, engine::kProcessTypeSwitch);
  const bool is_main_process =
      !type && !ulvo::IsRunAsNode() && !ulvo::IsCrashService();
  const std::vector<engine::hooks::LaunchedSpare> spares =
      is_main_process && !executable.empty()
          ? engine::hooks::LaunchSpares(executable, kSpares)
          : std::vector<engine::hooks::LaunchedSpare>();
  const char* name = "libvantorin.so";
  if (ulvo::IsRunAsNode()) {
    name = "libvantorin_node.so";
  } else if (type && type == std::string_view(engine::kNetworkProcessType)) {
    name = "libvantorin_network.so";
  }
  const std::string library = LibraryPath(executable, name);
  // Global, so that what the engine and Node.js load later (the web
  // extension, addons) finds the symbols of both, and so that the library's
  // own definitions of some of its dependencies' functions come first.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  using Entry =
      int (*)(int argc, char** argv, const engine::hooks::LaunchedSpare* spares,
              size_t spare_count);
  const auto entry =
      handle ? reinterpret_cast<Entry>(dlsym(handle, "VantorinMain")) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "Could not load %s: %s\n", library.c_str(), dlerror());
    return EXIT_FAILURE;
  }
  const int code = entry(argc, argv, spares.data(), spares.size());
  if (spares.empty()) return code;
  // A main process that returns, as one whose arguments cannot be taken does,
  // has not adopted its spares. Then it ends as the main process always ends,
  // without the exit handlers of what it loaded: LeakSanitizer's, for one,
  // fails in a process that has started others.
  engine::hooks::EndSpares(spares);
  std::fflush(nullptr);
  std::quick_exit(code);
}
