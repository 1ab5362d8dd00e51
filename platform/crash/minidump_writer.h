// Writes a minidump of another process of this user, which a standard debugger
// opens: its threads with their registers and stacks, its modules with their
// build ids, and the fault. The process is stopped for as long as it takes.
// Blocks; any thread.

#pragma once

#include <sys/types.h>

#include <filesystem>

#include "platform/crash/fault.h"

namespace crash {

// False, with nothing left at `path`, if no dump could be written. A thread
// that cannot be stopped is dumped with the registers of the fault, if it is
// the one that faulted, and left out otherwise.
bool WriteMinidump(pid_t pid, const Fault& fault,
                   const std::filesystem::path& path);

}  // namespace crash
