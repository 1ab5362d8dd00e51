#pragma once

#include <string>
#include <vector>

namespace ulvo {

// The script-runtime mode, in which the executable behaves as the Node.js
// command does, with archive support. Answers the exit code.
int NodeMain(std::vector<std::string> arguments);

}  // namespace ulvo
