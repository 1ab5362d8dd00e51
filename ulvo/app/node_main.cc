#include "ulvo/app/node_main.h"

#include <algorithm>
#include <iostream>

#include "ulvo/app/uv_task_runner.h"
#include "ulvo/browser/node_debugger.h"
#include "ulvo/common/api/ulvo_bindings.h"
#include "ulvo/common/bootstrap.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/logging.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

constexpr std::string_view kOwnSwitches[] = {
    switches::kDebug, switches::kDebugBrk, switches::kEnableLogging,
    switches::kJsFlags};

// The options of Node.js that are commonly followed by their value.
constexpr std::string_view kOptionsWithValue[] = {
    "-C",        "-e",           "-p",       "-pe",
    "-r",        "--conditions", "--eval",   "--experimental-loader",
    "--import",  "--input-type", "--loader", "--print",
    "--require", "--title"};

bool IsOwnSwitch(std::string_view argument) {
  return argument.starts_with("--") &&
         std::ranges::count(kOwnSwitches,
                            argument.substr(2, argument.find('=') - 2));
}

// Node.js refuses options that it does not know. What follows the name of the
// script is the script's.
void RemoveOwnSwitches(std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size();) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with('-') || argument == "-" || argument == "--")
      break;
    if (IsOwnSwitch(argument)) {
      arguments.erase(arguments.begin() + i);
    } else {
      i += std::ranges::count(kOptionsWithValue, argument) ? 2 : 1;
    }
  }
}

}  // namespace

int NodeMain(std::vector<std::string> arguments) {
  InitLogging();
  RemoveOwnSwitches(arguments);
  const auto& initialization = JavascriptEnvironment::Initialize(arguments, {});
  for (const std::string& error : initialization.errors()) {
    std::cerr << arguments.front() << ": " << error << '\n';
  }
  if (initialization.early_return()) return initialization.exit_code();

  const JavascriptEnvironment javascript;
  const base::TaskRunner::CurrentScope runner(
      std::make_shared<UvTaskRunner>(uv_default_loop()));
  v8::HandleScope scope(javascript.isolate());
  const std::unique_ptr<node::Environment, decltype(&node::FreeEnvironment)>
      environment(node::CreateEnvironment(
                      javascript.isolate_data(), javascript.context(),
                      initialization.args(), initialization.exec_args()),
                  node::FreeEnvironment);
  UlvoBindings bindings;
  bindings.BindTo(javascript.isolate(), GetProcessObject(javascript.context()));

  const NodeDebugger node_debugger;
  RunBootstrap(environment.get(), /*process_type=*/"");
  return node::SpinEventLoop(environment.get()).FromMaybe(EXIT_FAILURE);
}

}  // namespace ulvo
