#include "platform/engine/hooks/garbage_collector.h"

#include <fcntl.h>

#include <csignal>
#include <cstdlib>

#include "platform/base/logging.h"
#include "platform/base/scoped_fd.h"

// Exported by libjavascriptcoregtk, but declared in no installed header.
extern "C" bool JSConfigureSignalForGC(int signal);
namespace Gigacage {
void ensureGigacage();
}

namespace engine::hooks {

void MoveGarbageCollectorSignal() {
  CHECK(JSConfigureSignalForGC(SIGRTMIN + 5));
}

void DisableHeapCage() {
  // The variable is read once, with a warning that is of no use to anyone here.
  const base::ScopedFd standard_error(dup(STDERR_FILENO));
  dup2(base::ScopedFd(open("/dev/null", O_WRONLY)).get(), STDERR_FILENO);
  setenv("GIGACAGE_ENABLED", "0", /*overwrite=*/true);
  Gigacage::ensureGigacage();
  unsetenv("GIGACAGE_ENABLED");
  dup2(standard_error.get(), STDERR_FILENO);
}

}  // namespace engine::hooks
