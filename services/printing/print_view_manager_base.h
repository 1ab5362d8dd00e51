// The main process's end of printing one page to a printer. It asks the page's
// renderer to print, turns the printer query that the renderer's settings left
// queued into a print job once the page count arrives, hands the document's
// PDF to the job's conversion, and tells the renderer when printing ended. It
// cancels or finishes the job when the page stops loading, its renderer dies
// or the page goes. UI thread.

#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <variant>

#include "platform/base/nested_loop.h"
#include "platform/engine/page.h"
#include "platform/engine/page_observer.h"
#include "services/printing/print_job_event.h"
#include "services/printing/print_messages.h"
#include "services/printing/printed_document.h"

namespace printing {

class PrintJob;
class PrinterQuery;
class PrintQueriesQueue;

class PrintViewManagerBase : public PrintJobEventObserver,
                             public PrintedPagesSource,
                             public engine::PageObserver {
 public:
  explicit PrintViewManagerBase(engine::Page& page);
  PrintViewManagerBase(const PrintViewManagerBase&) = delete;
  ~PrintViewManagerBase() override;

  // Asks the renderer to print the page; false if it could not be asked.
  virtual bool PrintNow(bool silent, bool print_background);

  // PrintedPagesSource:
  std::u16string RenderSourceName() override;

 protected:
  virtual void OnPrintingFailed(int cookie);

 private:
  // A later print's page messages that arrived while a job was printing.
  using Deferred = std::variant<std::pair<int, int>, DidPrintPageParams>;

  // PrintJobEventObserver:
  void OnPrintJobEvent(PrintJobWorkerOwner& source,
                       const PrintJobEvent& event) override;
  // engine::PageObserver:
  void OnMessageReceived(const ipc::Message& message) override;
  void RenderProcessGone() override;
  void NavigationStopped() override;

  bool SendPrintRequest(ipc::Message message);
  void OnDidGetPrintedPagesCount(int cookie, int number_pages);
  void OnDidGetDocumentCookie(int cookie);
  void OnDidPrintPage(const DidPrintPageParams& params);
  void OnShowInvalidPrinterSettingsError();

  // Whether the message belongs to a print that must wait for the job now
  // printing; it is kept for later then.
  bool DeferForCurrentJob(int cookie, Deferred message);
  void RunDeferred();

  bool EnsurePrintJob(int cookie);
  bool AttachNewPrintJob(const std::shared_ptr<PrinterQuery>& query);
  void DetachCurrentPrintJob();
  void DropPrintJob();
  void EndPrintJob(bool cancel);
  bool WaitForAllPages();
  bool RunInnerMessageLoop();
  void ReleasePrinterQuery();
  void ReleasePrinterQuery(int cookie);
  void SendPrintingDone(bool success);

  PrintJobEventRegistrar registrar_{this};
  std::shared_ptr<PrintJob> print_job_;
  int number_pages_ = 0;
  bool printing_succeeded_ = false;
  bool inside_inner_message_loop_ = false;
  base::NestedLoop* inner_loop_ = nullptr;
  bool expecting_first_page_ = true;
  int cookie_ = 0;
  std::deque<Deferred> deferred_;
  const std::shared_ptr<PrintQueriesQueue> queue_;
  base::WeakPtrFactory<PrintViewManagerBase> weak_factory_{this};
};

}  // namespace printing
