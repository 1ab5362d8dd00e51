// Node.js compiles its built-in modules afresh in every environment, which is
// most of the time that an environment takes to start. The build compiles them
// once (builtin_cache_main.cc) into resources/builtins.cache, and every
// environment starts from that code. V8 checks each entry against its version,
// its flags and the module's source, and compiles afresh what does not match.

#pragma once

#include <node.h>

#include <filesystem>

namespace ulvo {

// From now on, keeps each built-in module as it is first compiled, so that its
// code can be written with the code of each function of it that has run since:
// the functions of a module are otherwise compiled only as they are first
// called, from their source.
void KeepCompiledBuiltins();

// Compiles every built-in module of the environment that was made last, and
// writes their code to `file`: of a module that was kept, as it is now.
// Answers whether it could.
bool WriteBuiltinCodeCache(v8::Local<v8::Context> context,
                           const std::filesystem::path& file);

}  // namespace ulvo
