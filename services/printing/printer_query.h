// One request for print settings, bound to a renderer's page. It owns a print
// job worker until a print job takes the worker over, and is known by its
// document cookie, which a new set of settings renews. Made and used on one
// thread, its owner thread; the worker does the work and reports back there.

#pragma once

#include <memory>

#include "platform/base/task_runner.h"
#include "platform/base/value.h"
#include "services/printing/print_job_worker_owner.h"

namespace printing {

class PrinterQuery : public PrintJobWorkerOwner {
 public:
  enum class GetSettingsAskParam { DEFAULTS, ASK_USER };

  PrinterQuery(int render_process_id, int render_view_id);
  // Deletes the worker that it still owns.
  ~PrinterQuery() override;

  void GetSettings(GetSettingsAskParam ask_user_for_settings,
                   int expected_page_count, bool has_selection, int margin_type,
                   base::Closure callback);
  void SetSettings(base::Value new_settings, base::Closure callback);
  // Stops the worker's thread, waiting for it, and deletes the worker. A
  // request still outstanding is then answered as FAILED.
  void StopWorker();
  bool IsCallbackPending() const { return callback_ != nullptr; }
  print::PrintingContext::Result last_status() const { return last_status_; }

  // PrintJobWorkerOwner:
  void GetSettingsDone(const print::PrintSettings& settings,
                       print::PrintingContext::Result result) override;
  std::unique_ptr<PrintJobWorker> DetachWorker(
      PrintJobWorkerOwner* new_owner) override;
  const print::PrintSettings& settings() const override { return settings_; }
  int cookie() const override { return cookie_; }

 private:
  void EnsureWorkerStarted(base::Closure callback);
  // Answers the request that the worker cannot take as failed, later.
  void FailLater();

  std::unique_ptr<PrintJobWorker> worker_;
  print::PrintSettings settings_;
  bool is_print_dialog_box_shown_ = false;
  int cookie_;
  print::PrintingContext::Result last_status_ = print::PrintingContext::FAILED;
  base::Closure callback_;
};

// A new document cookie: 1, 2, 3 ... for the main process; never 0.
int NewDocumentCookie();

}  // namespace printing
