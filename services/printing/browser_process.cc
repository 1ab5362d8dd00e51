/*
 * Publishes the instance through a file-level pointer, set by the constructor and cleared by the
 * destructor.
 */
#include "services/printing/browser_process.h"

#include "platform/base/locale.h"
#include "services/printing/print_job_manager.h"

namespace {

BrowserProcess* g_browser_process = nullptr;

}  // namespace

BrowserProcess::BrowserProcess()
    : print_job_manager_(std::make_unique<printing::PrintJobManager>()) {
  g_browser_process = this;
}

BrowserProcess::~BrowserProcess() {
  // Runs before the members are destroyed, so Get no longer finds this instance while the manager
  // goes.
  if (g_browser_process == this) g_browser_process = nullptr;
}

BrowserProcess* BrowserProcess::Get() { return g_browser_process; }

printing::PrintJobManager* BrowserProcess::GetPrintJobManager() {
  return print_job_manager_.get();
}

const std::string& BrowserProcess::GetApplicationLocale() {
  return base::GetApplicationLocale();
}
