// The crash service's role of the executable, chosen by the variable
// ULVO_SHELL_INTERNAL_CRASH_SERVICE. The same role serves a crashed process
// that found no service, as the helper that dumps it.

#pragma once

namespace ulvo::crash_service {

// The exit code: 1 without "application-name", 2 when the service cannot
// start or another one serves the application already.
int Main();

}  // namespace ulvo::crash_service
