#include "platform/desktop/internal/power_services.h"

#include <gio/gunixfdlist.h>

#include "platform/base/process.h"
#include "platform/base/thread.h"

namespace desktop {

base::TaskRunner& PowerThread() {
  // Never joined: the end of the process releases every inhibitor.
  static auto* const thread = new base::Thread("Power");
  return *thread->task_runner();
}

base::ScopedFd Inhibit(const char* what, const char* mode,
                       const std::string& reason) {
  base::GObjectPtr<GUnixFDList> descriptors;
  const VariantPtr reply =
      CallMethod(kLoginManager, "Inhibit",
                 g_variant_new("(ssss)", what,
                               base::GetExecutablePath().filename().c_str(),
                               reason.c_str(), mode),
                 "(h)", base::OutPtr(descriptors));
  if (!reply || !descriptors) return {};
  return base::ScopedFd(g_unix_fd_list_get(descriptors.get(), 0, nullptr));
}

}  // namespace desktop
