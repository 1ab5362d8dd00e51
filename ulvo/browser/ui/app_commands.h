#pragma once

#include <string_view>

namespace ulvo {

// The name of a command that a media key or an extra mouse button gives.
std::string_view AppCommandName(int command);

}  // namespace ulvo
