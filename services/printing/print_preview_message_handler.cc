#include "services/printing/print_preview_message_handler.h"

#include "platform/base/task_runner.h"
#include "services/printing/browser_process.h"
#include "services/printing/print_job_manager.h"
#include "services/printing/print_messages.h"
#include "services/printing/print_queries_queue.h"
#include "services/printing/shared_sections.h"

namespace printing {

PrintPreviewMessageHandler::PrintPreviewMessageHandler(engine::Page& page) {
  Observe(&page);
}

PrintPreviewMessageHandler::~PrintPreviewMessageHandler() = default;

PrintPreviewMessageHandler& PrintPreviewMessageHandler::FromPage(
    engine::Page& page) {
  if (auto* handler = page.GetUserData<PrintPreviewMessageHandler>())
    return *handler;
  return page.EmplaceUserData<PrintPreviewMessageHandler>(page);
}

void PrintPreviewMessageHandler::PrintToPDF(const base::Value& settings,
                                            Callback callback) {
  const auto id =
      settings.is_object() ? settings.find("requestID") : settings.end();
  const bool sent = id != settings.end() && id->is_number_integer() && page() &&
                    page()->Send(PrintMsg_PrintPreview::Create(settings));
  if (!sent) {
    base::TaskRunner::Current()->PostTask(
        [callback] { callback(std::nullopt); });
    return;
  }
  callbacks_[id->get<int>()] = std::move(callback);
}

void PrintPreviewMessageHandler::OnMessageReceived(
    const ipc::Message& message) {
  if (PrintHostMsg_MetafileReadyForPrinting::Dispatch(
          message,
          std::bind_front(
              &PrintPreviewMessageHandler::OnMetafileReadyForPrinting, this)))
    return;
  PrintHostMsg_PrintPreviewFailed::Dispatch(
      message, [this](int cookie, int request_id) {
        StopWorker(cookie);
        RunPrintToPdfCallback(request_id, std::nullopt);
      });
}

void PrintPreviewMessageHandler::OnMetafileReadyForPrinting(
    const MetafileReadyForPrintingParams& params) {
  StopWorker(params.document_cookie);
  // Taken whatever becomes of the request, so that nothing is left behind.
  auto pdf =
      SharedSections::Get().Take(page()->GetRenderProcessId(),
                                 params.metafile_data_handle, params.data_size);
  if (params.expected_pages_count <= 0 || !pdf || pdf->empty())
    return RunPrintToPdfCallback(params.preview_request_id, std::nullopt);
  RunPrintToPdfCallback(params.preview_request_id, std::move(pdf));
}

void PrintPreviewMessageHandler::RunPrintToPdfCallback(
    int request_id, std::optional<std::string> pdf) {
  const auto found = callbacks_.find(request_id);
  // A stale answer, or one whose callback was replaced.
  if (found == callbacks_.end()) return;
  const Callback callback = std::move(found->second);
  callbacks_.erase(found);
  callback(std::move(pdf));
}

void PrintPreviewMessageHandler::StopWorker(int document_cookie) {
  BrowserProcess* process = BrowserProcess::Get();
  if (document_cookie <= 0 || !process) return;
  std::shared_ptr<PrinterQuery> query =
      process->GetPrintJobManager()->queue()->PopPrinterQuery(
          document_cookie, page()->GetRenderProcessId());
  if (!query) return;
  // Stopping waits for the worker's thread: not in the midst of a message.
  base::TaskRunner::Current()->PostTask([query] { query->StopWorker(); });
}

void PrintPreviewMessageHandler::RenderProcessGone() { FailAll(); }

void PrintPreviewMessageHandler::RenderViewDeleted(int process_id) {
  // The renderer that was asked will not answer.
  FailAll();
}

void PrintPreviewMessageHandler::FailAll() {
  const auto weak = weak_factory_.GetWeakPtr();
  while (weak && !callbacks_.empty())
    RunPrintToPdfCallback(callbacks_.begin()->first, std::nullopt);
}

}  // namespace printing
