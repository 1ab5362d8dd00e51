#include "services/printing/print_view_manager_base.h"

#include <chrono>

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/base/task_runner.h"
#include "platform/base/timer.h"
#include "services/printing/browser_process.h"
#include "services/printing/print_job.h"
#include "services/printing/print_job_manager.h"
#include "services/printing/printer_query.h"
#include "services/printing/shared_sections.h"

namespace printing {
namespace {

// How long a page that goes waits for its document to be converted.
constexpr std::chrono::seconds kInnerLoopTimeout{60};
constexpr std::chrono::milliseconds kInnerLoopPoll{100};
// Page messages of later prints kept while a job prints; a renderer cannot
// make the main process hold more.
constexpr size_t kMaxDeferred = 64;

bool LooksLikePdf(const std::string& bytes) {
  return bytes.starts_with("%PDF-");
}

}  // namespace

PrintViewManagerBase::PrintViewManagerBase(engine::Page& page)
    : queue_(BrowserProcess::Get()->GetPrintJobManager()->queue()) {
  Observe(&page);
}

PrintViewManagerBase::~PrintViewManagerBase() {
  ReleasePrinterQuery();
  DetachCurrentPrintJob();
}

bool PrintViewManagerBase::PrintNow(bool silent, bool print_background) {
  return SendPrintRequest(
      PrintMsg_PrintPages::Create(silent, print_background));
}

std::u16string PrintViewManagerBase::RenderSourceName() {
  return page() ? base::Utf8ToUtf16(page()->GetTitle()) : std::u16string();
}

bool PrintViewManagerBase::SendPrintRequest(ipc::Message message) {
  return page() && page()->Send(std::move(message));
}

void PrintViewManagerBase::OnMessageReceived(const ipc::Message& message) {
  PrintHostMsg_DidGetPrintedPagesCount::Dispatch(
      message, std::bind_front(&PrintViewManagerBase::OnDidGetPrintedPagesCount,
                               this)) ||
      PrintHostMsg_DidGetDocumentCookie::Dispatch(
          message, std::bind_front(
                       &PrintViewManagerBase::OnDidGetDocumentCookie, this)) ||
      PrintHostMsg_DidPrintPage::Dispatch(
          message,
          std::bind_front(&PrintViewManagerBase::OnDidPrintPage, this)) ||
      PrintHostMsg_PrintingFailed::Dispatch(
          message,
          std::bind_front(&PrintViewManagerBase::OnPrintingFailed, this)) ||
      PrintHostMsg_ShowInvalidPrinterSettingsError::Dispatch(
          message,
          std::bind_front(
              &PrintViewManagerBase::OnShowInvalidPrinterSettingsError, this));
}

void PrintViewManagerBase::OnDidGetPrintedPagesCount(int cookie,
                                                     int number_pages) {
  if (DeferForCurrentJob(cookie, std::pair{cookie, number_pages})) return;
  number_pages_ = number_pages;
  EnsurePrintJob(cookie);
}

void PrintViewManagerBase::OnDidGetDocumentCookie(int cookie) {
  cookie_ = cookie;
}

void PrintViewManagerBase::OnDidPrintPage(const DidPrintPageParams& params) {
  if (DeferForCurrentJob(params.document_cookie, params)) return;
  const auto drop_section = [&] {
    if (params.metafile_data_handle && page()) {
      SharedSections::Get().Take(page()->GetRenderProcessId(),
                                 params.metafile_data_handle, 0);
    }
  };
  if (!EnsurePrintJob(params.document_cookie)) return drop_section();
  const std::shared_ptr<PrintedDocument> document = print_job_->GetDocument();
  // A stale message.
  if (!document || document->cookie() != params.document_cookie)
    return drop_section();

  // The renderer sends the whole document with the first page.
  if (!std::exchange(expecting_first_page_, false)) return drop_section();
  auto bytes =
      SharedSections::Get().Take(page()->GetRenderProcessId(),
                                 params.metafile_data_handle, params.data_size);
  if (!bytes || !LooksLikePdf(*bytes)) {
    LOG(ERROR) << "The printed document could not be read";
    // Stopping the page ends the job.
    page()->Stop();
    return;
  }
  print_job_->StartPageConversion(
      std::make_shared<const std::string>(std::move(*bytes)), params.page_size,
      params.content_area);
}

void PrintViewManagerBase::OnPrintingFailed(int cookie) {
  // The renderer gave up on the print of this cookie: its query, and its job
  // if it has one, would otherwise wait for ever.
  std::erase_if(deferred_, [cookie](const Deferred& message) {
    const auto* count = std::get_if<std::pair<int, int>>(&message);
    return (count ? count->first
                  : std::get<DidPrintPageParams>(message).document_cookie) ==
           cookie;
  });
  if (cookie == cookie_) cookie_ = 0;
  ReleasePrinterQuery(cookie);
  const auto document = print_job_ ? print_job_->GetDocument() : nullptr;
  if (document && document->cookie() == cookie) EndPrintJob(/*cancel=*/true);
}

void PrintViewManagerBase::OnShowInvalidPrinterSettingsError() {
  LOG(ERROR) << "Invalid printer settings";
}

bool PrintViewManagerBase::DeferForCurrentJob(int cookie, Deferred message) {
  const auto document = print_job_ ? print_job_->GetDocument() : nullptr;
  if (!document || cookie == 0 || document->cookie() == cookie) return false;
  if (deferred_.size() < kMaxDeferred) deferred_.push_back(std::move(message));
  return true;
}

void PrintViewManagerBase::RunDeferred() {
  auto waiting = std::move(deferred_);
  deferred_.clear();
  for (auto& message : waiting) {
    if (auto* count = std::get_if<std::pair<int, int>>(&message)) {
      OnDidGetPrintedPagesCount(count->first, count->second);
    } else {
      OnDidPrintPage(std::get<DidPrintPageParams>(message));
    }
  }
}

bool PrintViewManagerBase::EnsurePrintJob(int cookie) {
  if (print_job_) return true;
  if (cookie == 0) return false;
  if (!page()) return false;
  const std::shared_ptr<PrinterQuery> query =
      queue_->PopPrinterQuery(cookie, page()->GetRenderProcessId());
  if (!query) return false;
  if (!AttachNewPrintJob(query)) return false;
  print_job_->StartPrinting();
  return true;
}

bool PrintViewManagerBase::AttachNewPrintJob(
    const std::shared_ptr<PrinterQuery>& query) {
  DetachCurrentPrintJob();
  if (!page() || page()->IsCrashed() || !query) return false;
  print_job_ = std::make_shared<PrintJob>();
  print_job_->Setup(*query, this, number_pages_);
  registrar_.Add(print_job_.get());
  printing_succeeded_ = false;
  return true;
}

void PrintViewManagerBase::OnPrintJobEvent(PrintJobWorkerOwner& source,
                                           const PrintJobEvent& event) {
  switch (event.type) {
    case PrintJobEvent::JOB_DONE:
      printing_succeeded_ = true;
      DropPrintJob();
      break;
    case PrintJobEvent::FAILED:
      EndPrintJob(/*cancel=*/true);
      break;
    default:
      break;
  }
}

void PrintViewManagerBase::DropPrintJob() {
  if (!print_job_) return;
  const std::shared_ptr<PrintJob> job = std::move(print_job_);
  SendPrintingDone(printing_succeeded_);
  registrar_.RemoveAll();
  job->DetachSource();
  if (inner_loop_) inner_loop_->Quit();
  // A print that waited for this one goes on now, but not from within the
  // job's own notification.
  if (!deferred_.empty()) {
    base::TaskRunner::Current()->PostTask(
        weak_factory_.Bind(&PrintViewManagerBase::RunDeferred));
  }
}

void PrintViewManagerBase::EndPrintJob(bool cancel) {
  if (!print_job_) return;
  const std::shared_ptr<PrintJob> job = print_job_;
  if (cancel) {
    job->Cancel();
    inside_inner_message_loop_ = false;
  } else {
    job->Stop();
  }
  DropPrintJob();
}

void PrintViewManagerBase::DetachCurrentPrintJob() {
  WaitForAllPages();
  const auto document = print_job_ ? print_job_->GetDocument() : nullptr;
  if (document && !document->IsComplete()) {
    EndPrintJob(/*cancel=*/true);
  } else {
    // A complete document prints on without this page.
    DropPrintJob();
  }
  expecting_first_page_ = true;
}

bool PrintViewManagerBase::WaitForAllPages() {
  if (!print_job_ || !print_job_->IsPending()) return false;
  if (!page() || page()->IsCrashed()) return false;
  const auto document = print_job_->GetDocument();
  if (document && document->IsComplete()) {
    printing_succeeded_ = true;
    return true;
  }
  // Nothing has arrived to wait for: the job is cancelled at once.
  if (expecting_first_page_) return false;
  return RunInnerMessageLoop();
}

bool PrintViewManagerBase::RunInnerMessageLoop() {
  base::NestedLoop loop;
  base::Timer timeout;
  timeout.Start(kInnerLoopTimeout, [&loop] { loop.Quit(); });
  // Ends the wait as soon as the document is complete, or the job is gone.
  base::Timer poll;
  poll.StartRepeating(kInnerLoopPoll, [this, &loop] {
    const auto document = print_job_ ? print_job_->GetDocument() : nullptr;
    if (!document || document->IsComplete()) {
      inside_inner_message_loop_ = false;
      loop.Quit();
    }
  });
  inside_inner_message_loop_ = true;
  inner_loop_ = &loop;
  loop.Run();
  inner_loop_ = nullptr;
  if (inside_inner_message_loop_) {
    inside_inner_message_loop_ = false;
    return false;
  }
  return true;
}

void PrintViewManagerBase::ReleasePrinterQuery() {
  if (cookie_ == 0) return;
  ReleasePrinterQuery(std::exchange(cookie_, 0));
}

void PrintViewManagerBase::ReleasePrinterQuery(int cookie) {
  if (!page()) return;
  if (const auto query =
          queue_->PopPrinterQuery(cookie, page()->GetRenderProcessId())) {
    base::TaskRunner::Current()->PostTask([query] { query->StopWorker(); });
  }
}

void PrintViewManagerBase::SendPrintingDone(bool success) {
  if (page()) page()->Send(PrintMsg_PrintingDone::Create(success));
}

void PrintViewManagerBase::RenderProcessGone() {
  ReleasePrinterQuery();
  const auto document = print_job_ ? print_job_->GetDocument() : nullptr;
  if (document) EndPrintJob(/*cancel=*/!document->IsComplete());
  deferred_.clear();
}

void PrintViewManagerBase::NavigationStopped() { EndPrintJob(/*cancel=*/true); }

}  // namespace printing
