#include "services/printing/print_job_manager.h"

#include "services/printing/print_job_worker_owner.h"

namespace printing {

PrintJobManager::PrintJobManager() { registrar_.Add(nullptr); }

PrintJobManager::~PrintJobManager() = default;

std::shared_ptr<PrintQueriesQueue> PrintJobManager::queue() {
  if (!queue_) queue_ = std::make_shared<PrintQueriesQueue>();
  return queue_;
}

void PrintJobManager::OnPrintJobEvent(PrintJobWorkerOwner& source,
                                      const PrintJobEvent& event) {
  switch (event.type) {
    case PrintJobEvent::NEW_DOC:
      current_jobs_.insert(source.shared_from_this());
      break;
    case PrintJobEvent::JOB_DONE:
    case PrintJobEvent::FAILED:
      // Not through shared_from_this: the job may be going already.
      std::erase_if(current_jobs_, [&source](const auto& job) {
        return job.get() == &source;
      });
      break;
    default:
      break;
  }
}

}  // namespace printing
