#include "ulvo/common/logging.h"

#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/base/process.h"
#include "ulvo/common/switches.h"

namespace ulvo {

void InitLogging() {
  base::SetLoggingEnabled(base::CommandLine::ForCurrentProcess().HasSwitch(
                              switches::kEnableLogging) ||
                          base::IsEnvSet("VANTORIN_ENABLE_LOGGING"));
  if (base::IsEnvSet("VANTORIN_ENABLE_STACK_DUMPING")) {
    base::EnableStackDumping();
  }
}

}  // namespace ulvo
