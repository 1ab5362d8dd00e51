/*
 * Carries a settings request from the owner thread to a worker and brings the answer back.
 * GetSettings and SetSettings store the callback, start the worker if it is not running and post
 * the work to it; the answer arrives in GetSettingsDone, which keeps the result and runs the
 * callback. If the work cannot be posted, FailLater delivers a FAILED result by the same route,
 * and StopWorker answers a request that is still open. There is room for one callback, so a new
 * request replaces the one before.
 */
#include "services/printing/printer_query.h"

#include <atomic>

#include "services/printing/print_job_worker.h"

namespace printing {

int NewDocumentCookie() {
  // Incremented before it is returned, so the first cookie is 1. Being atomic, it gives two
  // threads different cookies.
  static std::atomic<int> last_cookie = 0;
  return ++last_cookie;
}

PrinterQuery::PrinterQuery(int render_process_id, int render_view_id)
    : worker_(std::make_unique<PrintJobWorker>(render_process_id,
                                               render_view_id, this)),
      cookie_(NewDocumentCookie()) {}

PrinterQuery::~PrinterQuery() = default;

void PrinterQuery::GetSettings(GetSettingsAskParam ask_user_for_settings,
                               int expected_page_count, bool has_selection,
                               int margin_type, base::Closure callback) {
  EnsureWorkerStarted(std::move(callback));
  is_print_dialog_box_shown_ =
      ask_user_for_settings == GetSettingsAskParam::ASK_USER;
  PrintJobWorker* worker = worker_.get();
  const bool ask_user = is_print_dialog_box_shown_;
  if (!worker || !worker->PostTask([worker, ask_user, expected_page_count,
                                    has_selection, margin_type] {
        worker->GetSettings(ask_user, expected_page_count, has_selection,
                            margin_type);
      })) {
    FailLater();
  }
}

void PrinterQuery::SetSettings(base::Value new_settings,
                               base::Closure callback) {
  EnsureWorkerStarted(std::move(callback));
  PrintJobWorker* worker = worker_.get();
  // Shared, so that copying the task does not copy the dictionary. The task moves the value out,
  // so it is good for one run.
  auto settings = std::make_shared<base::Value>(std::move(new_settings));
  if (!worker || !worker->PostTask([worker, settings] {
        worker->SetSettings(std::move(*settings));
      })) {
    FailLater();
  }
}

// Posted rather than answered at once, so that the callback does not run inside the caller's own
// GetSettings or SetSettings. `self` keeps the query alive until the task has run.
void PrinterQuery::FailLater() {
  // Without a worker the answer is a failure, given as the worker would.
  PostTask([self = shared_from_this(), this] {
    GetSettingsDone(print::PrintSettings(), print::PrintingContext::FAILED);
  });
}

void PrinterQuery::GetSettingsDone(const print::PrintSettings& settings,
                                   print::PrintingContext::Result result) {
  is_print_dialog_box_shown_ = false;
  last_status_ = result;
  if (result == print::PrintingContext::FAILED) {
    // Cookie 0 marks a query without settings. CANCEL takes the other branch and gets a new
    // cookie, so a caller that needs an OK must ask last_status().
    cookie_ = 0;
  } else {
    settings_ = settings;
    cookie_ = NewDocumentCookie();
  }
  // Cleared first: the callback may come back here, to stop the worker.
  if (base::Closure callback = std::exchange(callback_, nullptr)) callback();
}

std::unique_ptr<PrintJobWorker> PrinterQuery::DetachWorker(
    PrintJobWorkerOwner* new_owner) {
  // The owner is switched while the query still holds the worker. Afterwards worker_ is null, and
  // a later request on this query ends in FailLater.
  if (worker_) worker_->SetOwner(new_owner);
  return std::move(worker_);
}

void PrinterQuery::StopWorker() {
  if (worker_) {
    worker_->Stop();
    worker_.reset();
  }
  // A request whose worker went before it answered fails, so that whoever
  // waits for it hears so.
  if (callback_) {
    // Set before the callback runs, since the callback reads both to learn how the request ended.
    last_status_ = print::PrintingContext::FAILED;
    cookie_ = 0;
    std::exchange(callback_, nullptr)();
  }
}

void PrinterQuery::EnsureWorkerStarted(base::Closure callback) {
  if (worker_ && !worker_->IsRunning()) worker_->Start();
  callback_ = std::move(callback);
}

}  // namespace printing
