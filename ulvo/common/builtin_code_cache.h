// Node.js compiles its built-in modules afresh in every environment, which is
// most of the time that an environment takes to start. The build compiles them
// once (builtin_cache_main.cc) into resources/builtins.cache, and every
// environment starts from that code. V8 checks each entry against its version,
// its flags and the module's source, and compiles afresh what does not match.

#pragma once

#include <node.h>

#include <filesystem>

namespace ulvo {

// Compiles every built-in module of the environment that was made last, and
// writes their code to `file`. Answers whether it could.
bool WriteBuiltinCodeCache(v8::Local<v8::Context> context,
                           const std::filesystem::path& file);

}  // namespace ulvo
