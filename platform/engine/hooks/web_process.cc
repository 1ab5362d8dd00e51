#include "platform/engine/hooks/web_process.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <cstdlib>
#include <optional>

#include "platform/base/process.h"
#include "platform/engine/content_main.h"
#include "platform/engine/hooks/child_processes.h"
#include "platform/engine/hooks/inspector_channel.h"
#include "platform/engine/hooks/spare_renderer.h"
#include "platform/ipc/channel.h"

// Exported by libwebkit2gtk, but declared in no installed header.
namespace WebKit {
int WebProcessMain(int argc, char** argv);
int NetworkProcessMain(int argc, char** argv);
}  // namespace WebKit

namespace engine::hooks {
namespace {

base::ScopedFd g_launched_socket;
// The switches of a renderer launched ahead, while one is.
std::optional<std::vector<std::string>> g_launch_ahead;

// With the null pointer that ends an argument vector.
std::vector<char*> ToArgv(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// Gives the process that `launcher` starts the socket of a spare that waits
// for `role`, if one does, and `arguments` the switch that makes it its
// stand-in. Answers whether a spare was taken.
bool TakeSpareFor(SpareRole role, GSubprocessLauncher* launcher,
                  std::vector<std::string>& arguments) {
  base::ScopedFd spare = TakeSpare(role);
  if (!spare.is_valid()) return false;
  const int socket = spare.release();
  g_subprocess_launcher_take_fd(launcher, socket, socket);
  arguments.push_back(std::string("--") + kStandInSwitch + '=' +
                      std::to_string(socket));
  return true;
}

std::vector<std::string> PrepareWebProcess(GSubprocessLauncher* launcher,
                                           const char* const* webkit_argv) {
  auto [ours, theirs] = ipc::Channel::CreateSocketPair();
  g_launched_socket = std::move(ours);
  const int fd = theirs.release();
  if (fd >= 0) g_subprocess_launcher_take_fd(launcher, fd, fd);
  std::vector<std::string> arguments = {
      base::GetExecutablePath(),
      std::string("--") + kProcessTypeSwitch + '=' + kRendererProcessType,
      std::string("--") + kChannelSwitch + '=' + std::to_string(fd)};
  TakeSpareFor(SpareRole::kRenderer, launcher, arguments);
  // Its workers are offered to our inspector server, over a socket pair that
  // no other process can reach.
  if (const std::string& address = GetInspectorAddress(); !address.empty()) {
    auto [server, web_process] = ipc::Channel::CreateSocketPair();
    if (const int inspector = web_process.release(); inspector >= 0) {
      g_subprocess_launcher_take_fd(launcher, inspector, inspector);
      g_subprocess_launcher_setenv(launcher, kInspectorServerVariable,
                                   address.c_str(), TRUE);
      arguments.push_back(std::string("--") + kInspectorSwitch + '=' +
                          std::to_string(inspector));
      ConnectInspectorTarget(std::move(server));
    }
  }
  if (g_launch_ahead) {
    arguments.push_back(std::string("--") + kLaunchedAheadSwitch);
    arguments.insert(arguments.end(), g_launch_ahead->begin(),
                     g_launch_ahead->end());
  }
  while (*++webkit_argv) arguments.push_back(*webkit_argv);
  return arguments;
}

// Our executable in the place of WebKit's, for a spare that waits to take it,
// or nothing.
std::optional<std::vector<std::string>> PrepareNetworkProcess(
    GSubprocessLauncher* launcher, const char* const* webkit_argv) {
  std::vector<std::string> arguments = {
      base::GetExecutablePath(),
      std::string("--") + kProcessTypeSwitch + '=' + kNetworkProcessType};
  if (!TakeSpareFor(SpareRole::kNetworkProcess, launcher, arguments))
    return std::nullopt;
  while (*++webkit_argv) arguments.push_back(*webkit_argv);
  return arguments;
}

// WebKit finds its own arguments by position.
std::vector<char*> WebKitArguments(std::vector<std::string>& arguments) {
  std::erase_if(arguments,
                [](const std::string& text) { return text.starts_with("--"); });
  return ToArgv(arguments);
}

}  // namespace

ScopedLaunchAhead::ScopedLaunchAhead(std::vector<std::string> switches) {
  g_launch_ahead = std::move(switches);
}

ScopedLaunchAhead::~ScopedLaunchAhead() { g_launch_ahead.reset(); }

base::ScopedFd TakeSocketOfLaunchedWebProcess() {
  return std::move(g_launched_socket);
}

int RunWebProcess(const std::vector<std::string>& argv) {
  std::vector<std::string> arguments = argv;
  for (const std::string& argument : arguments) {
    constexpr std::string_view kInspector = "--inspector-fd=";
    if (argument.starts_with(kInspector))
      UseInspectorSocket(
          base::ScopedFd(std::atoi(argument.c_str() + kInspector.size())));
  }
  std::vector<char*> webkit_argv = WebKitArguments(arguments);
  return WebKit::WebProcessMain(webkit_argv.size() - 1, webkit_argv.data());
}

int RunNetworkProcess(const std::vector<std::string>& argv) {
  std::vector<std::string> arguments = argv;
  std::vector<char*> webkit_argv = WebKitArguments(arguments);
  return WebKit::NetworkProcessMain(webkit_argv.size() - 1, webkit_argv.data());
}

}  // namespace engine::hooks

// WebKit launches its children through this function of GIO. The dynamic linker
// prefers our library's definition, which comes before GIO in WebKit's scope.
extern "C" [[gnu::visibility("default")]] GSubprocess*
g_subprocess_launcher_spawnv(GSubprocessLauncher* launcher,
                             const char* const* argv, GError** error) {
  static const auto spawn =
      reinterpret_cast<decltype(&g_subprocess_launcher_spawnv)>(
          dlsym(RTLD_NEXT, __func__));
  GSubprocess* process;
  if (g_str_has_suffix(argv[0], "/WebKitWebProcess")) {
    auto arguments = engine::hooks::PrepareWebProcess(launcher, argv);
    process = spawn(launcher, engine::hooks::ToArgv(arguments).data(), error);
  } else if (auto arguments =
                 g_str_has_suffix(argv[0], "/WebKitNetworkProcess")
                     ? engine::hooks::PrepareNetworkProcess(launcher, argv)
                     : std::nullopt) {
    process = spawn(launcher, engine::hooks::ToArgv(*arguments).data(), error);
  } else {
    process = spawn(launcher, argv, error);
  }
  engine::hooks::TrackChildProcess(process, argv[0]);
  return process;
}
