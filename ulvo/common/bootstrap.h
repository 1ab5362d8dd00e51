// The first script of every Node.js environment, in every role.

#pragma once

#include <node.h>

#include <string_view>

namespace ulvo {

// Installs the built-in modules of `process_type` and the archive support, then
// runs the environment's main script. An exception is Node.js's to report.
void RunBootstrap(node::Environment* environment,
                  std::string_view process_type);

// The `process` object of the environment that `context` belongs to.
v8::Local<v8::Object> GetProcessObject(v8::Local<v8::Context> context);

}  // namespace ulvo
