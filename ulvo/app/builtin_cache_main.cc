// A program of the build: compiles the built-in modules of Node.js as the
// executable's processes would, and writes their code to the file it is given.
//
//   builtin_cache FILE
//
// It first starts as every process does, up to a main script that is empty,
// so that the code of each function that such a start runs is in the file
// too, and not only that of each module's outer function.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/base/command_line.h"
#include "ulvo/common/builtin_code_cache.h"
#include "ulvo/common/javascript_environment.h"
#include "ulvo/common/node_bindings.h"
#include "ulvo/common/ulvo_command_line.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: " << argv[0] << " FILE\n";
    return 2;
  }
  // Through the same calls as a main process, which give V8 the same flags.
  base::CommandLine::Init({argv[0]});
  ulvo::UlvoCommandLine::Init({argv[0]});
  ulvo::NodeBindings::Initialize(/*with_bootstrap=*/false);
  ulvo::KeepCompiledBuiltins();
  const ulvo::JavascriptEnvironment javascript;
  const v8::HandleScope scope(javascript.isolate());
  const auto context = javascript.context();

  const std::filesystem::path script = std::string(argv[1]) + ".start.js";
  std::ofstream(script).flush();
  node::Environment* environment = node::CreateEnvironment(
      javascript.isolate_data(), context, {argv[0], script}, {},
      node::EnvironmentFlags::kDefaultFlags);
  const bool started =
      !node::LoadEnvironment(environment, node::StartExecutionCallback())
           .IsEmpty();
  std::error_code ignored;
  std::filesystem::remove(script, ignored);

  const bool written = started && ulvo::WriteBuiltinCodeCache(context, argv[1]);
  node::FreeEnvironment(environment);
  if (!written) std::cerr << "Could not write " << argv[1] << '\n';
  return written ? 0 : 1;
}
