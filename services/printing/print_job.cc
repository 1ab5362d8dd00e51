/*
 * Runs one print job on the UI thread, while its worker prints on a thread of its own. Setup takes
 * the worker from the query and gives it a document, StartPrinting starts it, and
 * StartPageConversion feeds the document with pages made from a PDF. The worker's events come back
 * through OnPrintJobEvent: a printed page makes room for another conversion, and a finished or
 * failed document leads to Stop. Tasks and callbacks hold the job through self(), so it outlives
 * the work it is waiting for.
 */
#include "services/printing/print_job.h"

#include <chrono>

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"
#include "services/printing/page_number.h"
#include "services/printing/pdf_to_page_converter.h"
#include "services/printing/print_job_worker.h"

namespace printing {
namespace {

// A thread that ends after 250 ms is noticed at the fourth look, about 300 ms after the first.
constexpr std::chrono::milliseconds kWorkerShutdownPoll(100);

}  // namespace

PageConversionState::PageConversionState(const base::Size& page_size,
                                         const base::Rect& content_area)
    : page_size_(page_size),
      content_area_(content_area),
      converter_(PdfToPageConverter::CreateDefault()) {}

PageConversionState::~PageConversionState() = default;

void PageConversionState::Start(
    std::shared_ptr<const std::string> data, const PdfRenderSettings& settings,
    std::function<void(int page_count)> start_callback) {
  converter_->Start(std::move(data), settings, std::move(start_callback));
}

// Tops up the pages that are asked for but not yet printed, to kMaxPagesInProgress at most. The
// converter answers by posted tasks, so the callback does not run inside this loop.
void PageConversionState::RequestMorePages(const PageCallback& callback) {
  while (converter_ && pages_in_progress_ < kMaxPagesInProgress &&
         current_page_ < page_count_) {
    ++pages_in_progress_;
    converter_->GetPage(current_page_++, callback);
  }
}

void PageConversionState::OnPageSpooled(const PageCallback& callback) {
  // A page leaves the count when it is printed, not when it is converted, which limits how many
  // converted pages wait in files.
  if (pages_in_progress_ > 0) --pages_in_progress_;
  RequestMorePages(callback);
  // The utility process goes as soon as the last page is printed.
  if (pages_in_progress_ == 0 && current_page_ >= page_count_)
    converter_.reset();
}

PrintJob::PrintJob() = default;

PrintJob::~PrintJob() {
  // Before the worker, whose deletion waits for its thread.
  conversion_state_.reset();
}

std::shared_ptr<PrintJob> PrintJob::self() {
  return std::static_pointer_cast<PrintJob>(shared_from_this());
}

void PrintJob::Setup(PrintJobWorkerOwner& query, PrintedPagesSource* source,
                     int page_count) {
  source_ = source;
  // Taken first, because UpdatePrintedDocument below posts the document to the worker found in
  // worker_.
  worker_ = query.DetachWorker(this);
  settings_ = query.settings();
  auto document =
      std::make_shared<PrintedDocument>(settings_, source, query.cookie());
  // Set before the document is shared with the worker's thread.
  document->set_page_count(page_count);
  UpdatePrintedDocument(std::move(document));
  registrar_.Add(this);
}

std::unique_ptr<PrintJobWorker> PrintJob::DetachWorker(
    PrintJobWorkerOwner* new_owner) {
  // A job does not pass its worker on.
  return nullptr;
}

int PrintJob::cookie() const { return document_ ? document_->cookie() : 0; }

void PrintJob::UpdatePrintedDocument(
    std::shared_ptr<PrintedDocument> document) {
  // Also makes clearing a document that is already gone do nothing.
  if (document_ == document) return;
  document_ = std::move(document);
  // Clearing the document keeps the last settings.
  if (document_) settings_ = document_->settings();
  // The worker belongs to this job, which stops its thread before it goes, so
  // the task needs no hold on the job.
  if (PrintJobWorker* worker = worker_.get()) {
    worker->PostTask(
        [worker, document = document_] { worker->SetDocument(document); });
  }
}

void PrintJob::StartPrinting() {
  // A second call while the job is pending is ignored, so the document is not started twice.
  if (!worker_ || !worker_->IsRunning() || is_job_pending_) return;
  PrintJobWorker* worker = worker_.get();
  worker->PostTask(
      [worker, document = document_] { worker->StartDocument(document); });
  is_job_pending_ = true;
  Broadcast(PrintJobEvent::NEW_DOC, document_);
}

void PrintJob::Stop() {
  // Keeps the job alive to the end of this call, should a step below drop the last other
  // reference.
  const std::shared_ptr<PrintJob> hold = self();
  if (worker_ && worker_->IsRunning()) {
    ControlledWorkerShutdown();
  } else {
    UpdatePrintedDocument(nullptr);
  }
}

void PrintJob::Cancel() {
  // A listener told of the failure below may call Cancel again; the flag ends that inner call at
  // once.
  if (is_canceling_) return;
  is_canceling_ = true;
  const std::shared_ptr<PrintJob> hold = self();
  // Nothing converted is printed any more.
  conversion_state_.reset();
  if (worker_ && worker_->IsRunning()) worker_->Cancel();
  Broadcast(PrintJobEvent::FAILED, nullptr);
  Stop();
  is_canceling_ = false;
}

void PrintJob::DetachSource() {
  source_ = nullptr;
  if (document_) document_->DisconnectSource();
}

void PrintJob::StartPageConversion(std::shared_ptr<const std::string> bytes,
                                   const base::Size& page_size,
                                   const base::Rect& content_area) {
  // Set before Start, because the callbacks take a missing state to mean that the conversion was
  // given up.
  conversion_state_ =
      std::make_unique<PageConversionState>(page_size, content_area);
  const PdfRenderSettings render_settings{
      .area = content_area, .dpi = settings_.dpi, .autorotate = true};
  // The callback holds the job until it has run or is dropped.
  conversion_state_->Start(std::move(bytes), render_settings,
                           [job = self()](int page_count) {
                             job->OnPageConversionStarted(page_count);
                           });
}

void PrintJob::OnPageConversionStarted(int page_count) {
  if (!conversion_state_) return;
  // The renderer printed the pages that the settings ask for, in their
  // order: the converted page i goes where the settings' walk is at its
  // step i, which is where the worker looks for it.
  page_positions_.clear();
  if (document_) {
    for (PageNumber page(document_->settings().ranges, document_->page_count());
         !page.at_end(); ++page) {
      // For the ranges {3, 4} and {0, 0} in a document of 6 pages this gives (0, 3), (1, 4), (2,
      // 0): converted page 1 is the document's page 4, printed at position 1.
      page_positions_.emplace_back(page.position(), page.ToInt());
    }
  }
  // In that example any count but 3 fails the job, as converted pages could not be matched with
  // their positions.
  if (page_count <= 0 ||
      page_count != static_cast<int>(page_positions_.size())) {
    LOG(ERROR) << "The printed document has " << page_count << " pages where "
               << page_positions_.size() << " were expected";
    conversion_state_.reset();
    Cancel();
    return;
  }
  conversion_state_->set_page_count(page_count);
  conversion_state_->RequestMorePages(PageReadyCallback());
}

PageConversionState::PageCallback PrintJob::PageReadyCallback() {
  return [job = self()](int page_number, float scale_factor,
                        std::unique_ptr<PageMetafilePlayer> player) {
    job->OnPageReady(page_number, scale_factor, std::move(player));
  };
}

void PrintJob::OnPageReady(int page_number, float scale_factor,
                           std::unique_ptr<PageMetafilePlayer> player) {
  // A page that arrives after the conversion was given up is dropped, without failing the job
  // again.
  if (!conversion_state_) return;
  // A page that cannot be converted fails the job: it must not go missing.
  if (!document_ || !player || page_number < 0 ||
      page_number >= static_cast<int>(page_positions_.size())) {
    LOG(ERROR) << "Page " << page_number + 1 << " could not be converted";
    conversion_state_.reset();
    Cancel();
    return;
  }
  // page_number counts the pages of the converted PDF, so it is an index here and not a page of
  // the document.
  const auto [position, document_page] = page_positions_[page_number];
  document_->SetPage(position, document_page, std::move(player), scale_factor,
                     conversion_state_->page_size(),
                     conversion_state_->content_area());
  // Does not go over the limit, since a page that is ready but not printed still counts as in
  // progress.
  conversion_state_->RequestMorePages(PageReadyCallback());
}

void PrintJob::OnPrintJobEvent(PrintJobWorkerOwner& source,
                               const PrintJobEvent& event) {
  switch (event.type) {
    case PrintJobEvent::FAILED:
      // The worker has cancelled already.
      settings_.Clear();
      Stop();
      break;
    case PrintJobEvent::DOC_DONE:
      // Posted, so the job stops after this notification has returned and not in the middle of it.
      base::TaskRunner::Current()->PostTask(
          [job = self()] { job->OnDocumentFinished(); });
      break;
    case PrintJobEvent::PAGE_DONE:
      if (conversion_state_)
        conversion_state_->OnPageSpooled(PageReadyCallback());
      break;
    default:
      break;
  }
}

void PrintJob::OnDocumentFinished() {
  const std::shared_ptr<PrintJob> hold = self();
  // Stop may clear document_, and the event below still has to carry it.
  const std::shared_ptr<PrintedDocument> document = document_;
  Stop();
  Broadcast(PrintJobEvent::JOB_DONE, document);
}

// Ends the job once the worker's thread has finished. It is entered from Stop and again from its
// own delayed task, so two chains of calls can overlap; is_stopping_worker_ lets just the first
// one that finds the thread finished post the join.
void PrintJob::ControlledWorkerShutdown() {
  if (worker_) {
    worker_->StopSoon();
    // Not done yet: ask again later, never waiting here.
    if (worker_->IsRunning()) {
      // Until a later call gets past this point, the document stays set and the job stays pending
      // and registered for events.
      base::TaskRunner::Current()->PostDelayedTask(
          [job = self()] { job->ControlledWorkerShutdown(); },
          kWorkerShutdownPoll);
      return;
    }
    // Joining the thread may still wait for its last task, so it happens on
    // the pool; the reply holds the job, and so the worker, until then.
    if (!std::exchange(is_stopping_worker_, true)) {
      base::WorkerPool()->PostTaskAndReply(
          [worker = worker_.get()] { worker->Stop(); }, [job = self()] {});
    }
  }
  // Reached when there is no worker or its thread no longer runs, so the document is not taken
  // from a worker that is still printing it.
  is_job_pending_ = false;
  registrar_.RemoveAll();
  UpdatePrintedDocument(nullptr);
}

void PrintJob::Broadcast(PrintJobEvent::Type type,
                         std::shared_ptr<PrintedDocument> document) {
  NotifyPrintJobEvent(*this, {type, std::move(document), nullptr});
}

}  // namespace printing
