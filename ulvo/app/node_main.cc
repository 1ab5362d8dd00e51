#include "ulvo/app/node_main.h"

#include <iostream>

#include "ulvo/app/uv_task_runner.h"
#include "ulvo/common/api/ulvo_bindings.h"
#include "ulvo/common/bootstrap.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/logging.h"

namespace ulvo {

int NodeMain(std::vector<std::string> arguments) {
  InitLogging();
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

  RunBootstrap(environment.get(), /*process_type=*/"");
  return node::SpinEventLoop(environment.get()).FromMaybe(EXIT_FAILURE);
}

}  // namespace ulvo
