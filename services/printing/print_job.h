// Prints one document to the printer that a printer query's settings chose.
// It takes the query's worker over, makes the document from the settings and
// the page count that the renderer reported, and has the worker print it.
// The document's pages arrive as one PDF, which a converter turns into page
// metafiles, at most three ahead of the printer; the worker spools them as
// they are stored. Once the document is done, failed or cancelled, the job
// shuts the worker down without blocking. Every step is a print-job event.
//
// Shared: the print view manager, the job manager and the job's own tasks
// hold it. UI thread.

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "services/printing/print_job_event.h"
#include "services/printing/print_job_worker_owner.h"
#include "services/printing/print_messages.h"
#include "services/printing/printed_document.h"

namespace printing {

class PdfToPageConverter;
class PrintJobWorker;

// The conversion of one document's pages, while it goes on.
class PageConversionState {
 public:
  // Pages converted ahead of the printer, and so files on the disk.
  static constexpr int kMaxPagesInProgress = 3;

  using PageCallback =
      std::function<void(int page_number, float scale_factor,
                         std::unique_ptr<PageMetafilePlayer> player)>;

  PageConversionState(const base::Size& page_size,
                      const base::Rect& content_area);
  PageConversionState(const PageConversionState&) = delete;
  ~PageConversionState();

  void Start(std::shared_ptr<const std::string> data,
             const PdfRenderSettings& settings,
             std::function<void(int page_count)> start_callback);
  // Asks for pages while fewer than three are in progress.
  void RequestMorePages(const PageCallback& callback);
  // The printer has taken one of the pages in progress.
  void OnPageSpooled(const PageCallback& callback);

  int page_count() const { return page_count_; }
  void set_page_count(int page_count) { page_count_ = page_count; }
  int pages_in_progress() const { return pages_in_progress_; }
  const base::Size& page_size() const { return page_size_; }
  const base::Rect& content_area() const { return content_area_; }

 private:
  int page_count_ = 0;
  // The next page to ask for.
  int current_page_ = 0;
  int pages_in_progress_ = 0;
  const base::Size page_size_;
  const base::Rect content_area_;
  std::unique_ptr<PdfToPageConverter> converter_;
};

class PrintJob : public PrintJobWorkerOwner, public PrintJobEventObserver {
 public:
  PrintJob();
  PrintJob(const PrintJob&) = delete;
  ~PrintJob() override;

  // Takes the worker of `query`, and makes the document for `page_count`
  // pages of `source`'s.
  void Setup(PrintJobWorkerOwner& query, PrintedPagesSource* source,
             int page_count);
  // Has the worker open the document.
  void StartPrinting();
  // Shuts the worker down.
  void Stop();
  // Fails the job: the worker's printing context is cancelled first.
  void Cancel();
  void DetachSource();

  // Converts the document's pages, given as one PDF, and stores them.
  void StartPageConversion(std::shared_ptr<const std::string> bytes,
                           const base::Size& page_size,
                           const base::Rect& content_area);

  // Null once the job has let it go.
  const std::shared_ptr<PrintedDocument>& GetDocument() const {
    return document_;
  }
  bool IsPending() const { return is_job_pending_; }

  // PrintJobWorkerOwner:
  void GetSettingsDone(const print::PrintSettings& settings,
                       print::PrintingContext::Result result) override {}
  std::unique_ptr<PrintJobWorker> DetachWorker(
      PrintJobWorkerOwner* new_owner) override;
  const print::PrintSettings& settings() const override { return settings_; }
  int cookie() const override;

 private:
  // PrintJobEventObserver, for the job's own events:
  void OnPrintJobEvent(PrintJobWorkerOwner& source,
                       const PrintJobEvent& event) override;

  std::shared_ptr<PrintJob> self();
  void UpdatePrintedDocument(std::shared_ptr<PrintedDocument> document);
  void OnDocumentFinished();
  void ControlledWorkerShutdown();
  void OnPageConversionStarted(int page_count);
  void OnPageReady(int page_number, float scale_factor,
                   std::unique_ptr<PageMetafilePlayer> player);
  PageConversionState::PageCallback PageReadyCallback();
  void Broadcast(PrintJobEvent::Type type,
                 std::shared_ptr<PrintedDocument> document);

  PrintJobEventRegistrar registrar_{this};
  PrintedPagesSource* source_ = nullptr;
  std::unique_ptr<PrintJobWorker> worker_;
  print::PrintSettings settings_;
  std::shared_ptr<PrintedDocument> document_;
  bool is_job_pending_ = false;
  bool is_canceling_ = false;
  // Set once the worker's thread is being stopped for good.
  bool is_stopping_worker_ = false;
  std::unique_ptr<PageConversionState> conversion_state_;
  // Where each converted page goes: its position in print order and its
  // number in the document, in the order in which the settings print them.
  std::vector<std::pair<int, int>> page_positions_;
};

}  // namespace printing
