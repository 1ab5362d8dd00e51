#include "services/printing/print_job_worker_owner.h"

namespace printing {

PrintJobWorkerOwner::PrintJobWorkerOwner()
    : task_runner_(base::TaskRunner::Current()) {}

PrintJobWorkerOwner::~PrintJobWorkerOwner() = default;

void PrintJobWorkerOwner::PostTask(base::Closure task,
                                   base::TaskRunner::Location from) {
  task_runner_->PostTask(std::move(task), from);
}

bool PrintJobWorkerOwner::RunsTasksOnOwnerThread() const {
  return task_runner_->RunsTasksOnCurrentThread();
}

}  // namespace printing
