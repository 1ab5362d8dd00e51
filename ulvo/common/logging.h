#pragma once

namespace ulvo {

// Turns on logging and stack dumps if the command line or the environment asks.
void InitLogging();

}  // namespace ulvo
