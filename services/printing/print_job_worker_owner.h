// What owns a print job worker: first the printer query that asked for the
// settings, then the print job that prints with them. Tasks that the worker
// posts to its owner hold a reference on it, so an owner is always shared.

#pragma once

#include <memory>

#include "platform/base/task_runner.h"
#include "platform/print/print_settings.h"
#include "platform/print/printing_context.h"

namespace printing {

class PrintJobWorker;

class PrintJobWorkerOwner
    : public std::enable_shared_from_this<PrintJobWorkerOwner> {
 public:
  // Bound to the thread it is made on.
  PrintJobWorkerOwner();
  PrintJobWorkerOwner(const PrintJobWorkerOwner&) = delete;

  // On the owner's thread.
  virtual void GetSettingsDone(const print::PrintSettings& settings,
                               print::PrintingContext::Result result) = 0;
  // Gives the worker to `new_owner`, which becomes its owner.
  virtual std::unique_ptr<PrintJobWorker> DetachWorker(
      PrintJobWorkerOwner* new_owner) = 0;
  virtual const print::PrintSettings& settings() const = 0;
  virtual int cookie() const = 0;

  virtual ~PrintJobWorkerOwner();

  void PostTask(base::Closure task, base::TaskRunner::Location from =
                                        base::TaskRunner::Location::current());
  bool RunsTasksOnOwnerThread() const;

 protected:
  const std::shared_ptr<base::TaskRunner> task_runner_;
};

}  // namespace printing
