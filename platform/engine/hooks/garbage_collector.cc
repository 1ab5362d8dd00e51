#include "platform/engine/hooks/garbage_collector.h"

#include <csignal>

#include "platform/base/logging.h"

// Exported by libjavascriptcoregtk, but declared in no installed header.
extern "C" bool JSConfigureSignalForGC(int signal);

namespace engine::hooks {

void MoveGarbageCollectorSignal() {
  CHECK(JSConfigureSignalForGC(SIGRTMIN + 5));
}

}  // namespace engine::hooks
