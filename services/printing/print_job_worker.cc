#include "services/printing/print_job_worker.h"

#include <algorithm>
#include <chrono>

#include "platform/base/locale.h"
#include "platform/engine/page.h"
#include "services/printing/browser_process.h"
#include "services/printing/print_job_event.h"
#include "services/printing/print_job_worker_owner.h"
#include "services/printing/printed_document.h"

namespace printing {
namespace {

constexpr auto kPagePollInterval = std::chrono::milliseconds(500);
// Longer titles are of no use in a printer's list of jobs.
constexpr size_t kMaxTitleLength = 255;

// The document's name as a job's title: on one line, without control
// characters or surrounding blanks.
std::u16string SimplifyDocumentTitle(const std::u16string& name) {
  std::u16string title;
  bool blank = false;
  for (char16_t c : name) {
    const bool is_blank = c < 0x20 || c == 0x7F || c == u' ' || c == 0xA0 ||
                          c == 0x2028 || c == 0x2029;
    if (is_blank) {
      blank = !title.empty();
      continue;
    }
    if (blank) title.push_back(u' ');
    blank = false;
    title.push_back(c);
  }
  if (title.size() > kMaxTitleLength) {
    size_t cut = kMaxTitleLength;
    // Not between the halves of a surrogate pair.
    if (title[cut - 1] >= 0xD800 && title[cut - 1] <= 0xDBFF) --cut;
    title.resize(cut);
  }
  return title;
}

}  // namespace

// Tells the printing context whose window the print dialog belongs to.
class PrintJobWorker::PrintingDelegate
    : public print::PrintingContext::Delegate {
 public:
  PrintingDelegate(int render_process_id, int render_view_id)
      : render_process_id_(render_process_id),
        render_view_id_(render_view_id) {}

  desktop::View* GetParentView() override {
    engine::Page* page = engine::Page::FromRenderProcessId(render_process_id_);
    return page ? page->GetView() : nullptr;
  }

  std::string GetAppLocale() override {
    if (BrowserProcess* process = BrowserProcess::Get())
      return process->GetApplicationLocale();
    return base::GetApplicationLocale();
  }

 private:
  const int render_process_id_;
  [[maybe_unused]] const int render_view_id_;
};

PrintJobWorker::PrintJobWorker(int render_process_id, int render_view_id,
                               PrintJobWorkerOwner* owner)
    : printing_delegate_(std::make_unique<PrintingDelegate>(render_process_id,
                                                            render_view_id)),
      printing_context_(
          std::make_unique<print::PrintingContext>(printing_delegate_.get())),
      owner_(owner),
      ui_task_runner_(base::TaskRunner::Current()) {}

PrintJobWorker::~PrintJobWorker() { Stop(); }

void PrintJobWorker::SetOwner(PrintJobWorkerOwner* owner) { owner_ = owner; }

bool PrintJobWorker::Start() {
  if (thread_) return IsRunning();
  thread_ = std::make_unique<base::Thread>("Printing_Worker");
  task_runner_ = thread_->task_runner();
  *running_ = true;
  return true;
}

void PrintJobWorker::Stop() {
  if (!thread_) return;
  thread_->Stop();
  *running_ = false;
}

void PrintJobWorker::StopSoon() {
  if (!task_runner_) return;
  // Once the tasks before it have run, the thread counts as stopped; Stop
  // then only joins it.
  task_runner_->PostTask([running = running_] { *running = false; });
}

bool PrintJobWorker::IsRunning() const { return *running_; }

bool PrintJobWorker::PostTask(base::Closure task,
                              base::TaskRunner::Location from) {
  if (!task_runner_) return false;
  task_runner_->PostTask(std::move(task), from);
  return true;
}

void PrintJobWorker::Cancel() { printing_context_->Cancel(); }

void PrintJobWorker::GetSettings(bool ask_user, int document_page_count,
                                 bool has_selection, int margin_type) {
  printing_context_->set_margin_type(margin_type);
  if (ask_user) {
    ui_task_runner_->PostTask([weak = weak_factory_.GetWeakPtr(),
                               owner = owner_->shared_from_this(),
                               document_page_count, has_selection] {
      if (weak) weak->ShowPrintDialog(document_page_count, has_selection);
    });
  } else {
    ui_task_runner_->PostTask([weak = weak_factory_.GetWeakPtr(),
                               owner = owner_->shared_from_this()] {
      if (weak) weak->ApplyDefaultSettings();
    });
  }
}

void PrintJobWorker::SetSettings(base::Value new_settings) {
  ui_task_runner_->PostTask(
      [weak = weak_factory_.GetWeakPtr(), owner = owner_->shared_from_this(),
       settings = std::make_shared<base::Value>(std::move(new_settings))] {
        if (weak) weak->ApplyJobSettings(*settings);
      });
}

void PrintJobWorker::ShowPrintDialog(int document_page_count,
                                     bool has_selection) {
  // The callback holds the owner until the dialog is answered, and runs once,
  // also if the context goes first; then this worker is gone as well.
  printing_context_->AskUserForSettings(
      document_page_count, has_selection, /*is_scripted=*/false,
      [weak = weak_factory_.GetWeakPtr(), owner = owner_->shared_from_this()](
          print::PrintingContext::Result result) {
        if (weak) weak->GetSettingsWithUIDone(result);
      });
}

void PrintJobWorker::GetSettingsWithUIDone(
    print::PrintingContext::Result result) {
  PostTask(weak_factory_.Bind(&PrintJobWorker::GetSettingsDone, result));
}

void PrintJobWorker::ApplyDefaultSettings() {
  GetSettingsDone(printing_context_->UseDefaultSettings());
}

void PrintJobWorker::ApplyJobSettings(const base::Value& new_settings) {
  GetSettingsDone(printing_context_->UpdatePrintSettings(new_settings));
}

void PrintJobWorker::GetSettingsDone(print::PrintingContext::Result result) {
  std::shared_ptr<PrintJobWorkerOwner> owner = owner_->shared_from_this();
  PrintJobWorkerOwner* target = owner.get();
  target->PostTask([owner = std::move(owner),
                    settings = printing_context_->settings(),
                    result] { owner->GetSettingsDone(settings, result); });
}

void PrintJobWorker::SetDocument(std::shared_ptr<PrintedDocument> document) {
  // Not in the middle of a document.
  if (!page_number_.at_end()) return;
  document_ = std::move(document);
}

void PrintJobWorker::StartDocument(
    const std::shared_ptr<PrintedDocument>& document) {
  if (!document_ || !page_number_.at_end() || document != document_) return;
  const std::u16string title = SimplifyDocumentTitle(document_->name());
  if (printing_context_->NewDocument(title) != print::PrintingContext::OK) {
    OnFailure();
    return;
  }
  OnNewPage();
}

void PrintJobWorker::OnNewPage() {
  if (!document_) return;
  if (page_number_.at_end()) {
    if (document_->expected_page_count() == 0) return;
    page_number_.Init(document_->settings().ranges, document_->page_count());
    if (page_number_.at_end()) return;
  }
  while (true) {
    std::shared_ptr<PrintedPage> page =
        document_->GetPage(page_number_.position());
    if (!page) {
      task_runner_->PostDelayedTask(
          weak_factory_.Bind(&PrintJobWorker::OnNewPage),
          std::chrono::duration_cast<std::chrono::microseconds>(
              kPagePollInterval));
      return;
    }
    // A page that fails ends the document there.
    if (!SpoolPage(page)) return;
    if ((++page_number_).at_end()) {
      OnDocumentDone();
      return;
    }
  }
}

bool PrintJobWorker::SpoolPage(const std::shared_ptr<PrintedPage>& page) {
  PostEvent(PrintJobEvent::NEW_PAGE, page);
  if (printing_context_->NewPage() != print::PrintingContext::OK) {
    OnFailure();
    return false;
  }
  // A page that cannot be drawn fails the job rather than go missing.
  if (!document_->RenderPrintedPage(*page, *printing_context_)) {
    OnFailure();
    return false;
  }
  if (printing_context_->PageDone() != print::PrintingContext::OK) {
    OnFailure();
    return false;
  }
  PostEvent(PrintJobEvent::PAGE_DONE, page);
  return true;
}

void PrintJobWorker::OnDocumentDone() {
  if (printing_context_->DocumentDone() != print::PrintingContext::OK) {
    OnFailure();
    return;
  }
  PostEvent(PrintJobEvent::DOC_DONE, nullptr);
  document_ = nullptr;
}

void PrintJobWorker::OnFailure() {
  // The event's task holds the owner, so that it outlives what follows.
  PostEvent(PrintJobEvent::FAILED, nullptr);
  Cancel();
  document_ = nullptr;
  page_number_ = PageNumber();
}

void PrintJobWorker::PostEvent(int type, std::shared_ptr<PrintedPage> page) {
  std::shared_ptr<PrintJobWorkerOwner> owner = owner_->shared_from_this();
  PrintJobWorkerOwner* target = owner.get();
  target->PostTask([owner = std::move(owner), type, document = document_,
                    page = std::move(page)] {
    NotifyPrintJobEvent(
        *owner, {static_cast<PrintJobEvent::Type>(type), document, page});
  });
}

}  // namespace printing
