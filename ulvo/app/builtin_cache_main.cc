// A program of the build: compiles the built-in modules of Node.js as the
// executable's processes would, and writes their code to the file it is given.
//
//   builtin_cache FILE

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
  ulvo::NodeBindings::Initialize();
  const ulvo::JavascriptEnvironment javascript;
  const v8::HandleScope scope(javascript.isolate());
  const auto context = javascript.context();
  node::Environment* environment =
      node::CreateEnvironment(javascript.isolate_data(), context, {argv[0]}, {},
                              node::EnvironmentFlags::kDefaultFlags);
  const bool written = ulvo::WriteBuiltinCodeCache(context, argv[1]);
  node::FreeEnvironment(environment);
  if (!written) std::cerr << "Could not write " << argv[1] << '\n';
  return written ? 0 : 1;
}
