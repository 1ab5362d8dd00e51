// What every role does first, whichever library holds it: takes the command
// line over and installs the crash handler.

#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace ulvo {

// Answers the arguments, or nothing (after saying why on standard error) if
// they cannot be taken.
std::vector<std::string> StartProcess(int argc, char** argv);

// Whether the environment asks for the script-runtime mode. The executable
// asks before it has loaded anything of ours.
inline bool IsRunAsNode() {
  constexpr const char* kVariables[] = {"VANTORIN_RUN_AS_NODE",
                                        "ULVO_SHELL_INTERNAL_RUN_AS_NODE"};
  return std::ranges::any_of(kVariables, [](const char* name) {
    return std::getenv(name) != nullptr;
  });
}

// Whether this process is to be the crash service that the main process
// starts. The executable asks before it has loaded anything of ours.
inline bool IsCrashService() {
  return std::getenv("ULVO_SHELL_INTERNAL_CRASH_SERVICE") != nullptr;
}

}  // namespace ulvo
