// Owns the queue of printer queries and keeps the print jobs that are
// running alive. UI thread.

#pragma once

#include <memory>
#include <set>

#include "services/printing/print_job_event.h"
#include "services/printing/print_queries_queue.h"

namespace printing {

class PrintJobManager : public PrintJobEventObserver {
 public:
  PrintJobManager();
  PrintJobManager(const PrintJobManager&) = delete;
  // Lets the jobs go without stopping them.
  ~PrintJobManager();

  // Made on first use.
  std::shared_ptr<PrintQueriesQueue> queue();

 private:
  // PrintJobEventObserver:
  void OnPrintJobEvent(PrintJobWorkerOwner& source,
                       const PrintJobEvent& event) override;

  PrintJobEventRegistrar registrar_{this};
  std::set<std::shared_ptr<PrintJobWorkerOwner>> current_jobs_;
  std::shared_ptr<PrintQueriesQueue> queue_;
};

}  // namespace printing
