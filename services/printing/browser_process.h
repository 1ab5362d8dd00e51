// The main process's shared printing state: one instance, made and destroyed
// by the browser main parts. UI thread.

#pragma once

#include <memory>
#include <string>

namespace printing {
class PrintJobManager;
}

class BrowserProcess {
 public:
  BrowserProcess();
  BrowserProcess(const BrowserProcess&) = delete;
  ~BrowserProcess();

  // Null before the instance exists and after it is gone.
  static BrowserProcess* Get();

  printing::PrintJobManager* GetPrintJobManager();
  const std::string& GetApplicationLocale();

 private:
  const std::unique_ptr<printing::PrintJobManager> print_job_manager_;
};
