// The runtime's switch for logging (ulvo::InitLogging); platform/base/logging.h
// is the logging itself (LOG, CHECK).

#pragma once

namespace ulvo {

// Turns on logging and stack dumps if the command line or the environment asks.
void InitLogging();

}  // namespace ulvo
