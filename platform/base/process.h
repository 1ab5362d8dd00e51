// Facts about the running process, and its end.

#pragma once

#include <filesystem>
#include <string_view>

namespace base {

// Whether `entry` of the environment, "NAME=value", is one of the variables
// that give a process a role other than that of its command line: a child
// that must keep its role is started without them.
bool IsRoleVariable(std::string_view entry);

// True if the variable is defined, even as the empty string.
bool IsEnvSet(const char* name);

const std::filesystem::path& GetExecutablePath();

// Makes fatal signals print the stack to standard error first.
void EnableStackDumping();

// Ends the process while other threads may still be running: flushes the
// output and runs the std::at_quick_exit handlers, but no static destructor.
[[noreturn]] void ExitProcess(int exit_code);

}  // namespace base
