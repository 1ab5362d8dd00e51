// Does the printer work of a printer query and then of the print job that
// takes the query's worker over: it gets the settings through its printing
// context, on the UI thread, and prints a document on its own thread,
// "Printing_Worker": it opens the document, spools each page once it has
// arrived, closes the document, and tells its owner of every step.

#pragma once

#include <atomic>
#include <memory>

#include "platform/base/task_runner.h"
#include "platform/base/thread.h"
#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/print/printing_context.h"
#include "services/printing/page_number.h"

namespace printing {

class PrintedDocument;
class PrintedPage;
class PrintJobWorkerOwner;

class PrintJobWorker {
 public:
  // On the owner's thread. `owner` is not owned.
  PrintJobWorker(int render_process_id, int render_view_id,
                 PrintJobWorkerOwner* owner);
  PrintJobWorker(const PrintJobWorker&) = delete;
  // Stops the thread and waits for it.
  virtual ~PrintJobWorker();

  // On the owner's thread.
  void SetOwner(PrintJobWorkerOwner* owner);
  bool Start();

  // Not on the worker's thread: stops it and waits.
  void Stop();
  // Any thread: asks the thread to stop without waiting.
  void StopSoon();
  bool IsRunning() const;
  // False when the thread was never started.
  bool PostTask(base::Closure task, base::TaskRunner::Location from =
                                        base::TaskRunner::Location::current());
  // Any thread: cancels the printing context.
  void Cancel();

  // On the worker's thread.
  void GetSettings(bool ask_user, int document_page_count, bool has_selection,
                   int margin_type);
  void SetSettings(base::Value new_settings);
  void SetDocument(std::shared_ptr<PrintedDocument> document);
  void StartDocument(const std::shared_ptr<PrintedDocument>& document);

 private:
  class PrintingDelegate;

  void ShowPrintDialog(int document_page_count, bool has_selection);
  void GetSettingsWithUIDone(print::PrintingContext::Result result);
  void ApplyDefaultSettings();
  void ApplyJobSettings(const base::Value& new_settings);
  void GetSettingsDone(print::PrintingContext::Result result);

  void OnNewPage();
  bool SpoolPage(const std::shared_ptr<PrintedPage>& page);
  void OnDocumentDone();
  void OnFailure();
  void PostEvent(int type, std::shared_ptr<PrintedPage> page);

  const std::unique_ptr<PrintingDelegate> printing_delegate_;
  const std::unique_ptr<print::PrintingContext> printing_context_;
  std::shared_ptr<PrintedDocument> document_;
  PrintJobWorkerOwner* owner_;
  PageNumber page_number_;
  // The owner's thread when the worker was made, where the printing context
  // does its settings work.
  const std::shared_ptr<base::TaskRunner> ui_task_runner_;
  std::unique_ptr<base::Thread> thread_;
  std::shared_ptr<base::TaskRunner> task_runner_;
  // Shared with the task that StopSoon posts.
  const std::shared_ptr<std::atomic<bool>> running_ =
      std::make_shared<std::atomic<bool>>(false);
  base::WeakPtrFactory<PrintJobWorker> weak_factory_{this};
};

}  // namespace printing
