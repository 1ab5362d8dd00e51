// The main process's end of one renderer's print-settings requests and of the
// sections of bytes that it hands over. Made for each renderer before it
// launches, it lives as long as the channel to it. UI thread.

#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/base/weak_ptr.h"
#include "platform/engine/render_process_host.h"
#include "platform/print/print_settings.h"
#include "services/printing/print_messages.h"

namespace printing {

class PrinterQuery;
class PrintQueriesQueue;

class PrintingMessageFilter : public engine::RenderProcessHost::Filter {
 public:
  explicit PrintingMessageFilter(int render_process_id);
  PrintingMessageFilter(const PrintingMessageFilter&) = delete;
  // Drops the renderer's sections that nobody took, answers the requests that
  // still wait as failed, and stops their queries' workers.
  ~PrintingMessageFilter() override;

  // engine::RenderProcessHost::Filter:
  bool OnMessageReceived(const ipc::Message& message) override;

 private:
  void OnDuplicateSection(std::string bytes,
                          const PrintHostMsg_DuplicateSection::Reply& reply);
  void OnGetDefaultPrintSettings(
      const PrintHostMsg_GetDefaultPrintSettings::Reply& reply);
  void OnGetDefaultPrintSettingsReply(
      int request, const PrintHostMsg_GetDefaultPrintSettings::Reply& reply);
  void OnScriptedPrint(ScriptedPrintParams params,
                       const PrintHostMsg_ScriptedPrint::Reply& reply);
  void OnScriptedPrintReply(int request,
                            const PrintHostMsg_ScriptedPrint::Reply& reply);
  void OnUpdatePrintSettings(
      int document_cookie, base::Value job_settings,
      const PrintHostMsg_UpdatePrintSettings::Reply& reply);
  void OnUpdatePrintSettingsReply(
      int request, const PrintHostMsg_UpdatePrintSettings::Reply& reply);

  // A request whose reply waits for its query's worker.
  struct Pending {
    std::shared_ptr<PrinterQuery> query;
    // Answers with the reset values, for a request that cannot be completed.
    std::function<void()> fail;
  };
  int Track(std::shared_ptr<PrinterQuery> query, std::function<void()> fail);
  // The query of a request that waits, taken out; null if it was answered.
  std::shared_ptr<PrinterQuery> Untrack(int request);
  // Queues a query that has settings under its cookie, or stops its worker.
  void QueueOrStop(const std::shared_ptr<PrinterQuery>& query, bool usable);

  const int render_process_id_;
  const std::shared_ptr<PrintQueriesQueue> queue_;
  int last_request_ = 0;
  std::map<int, Pending> pending_;
  base::WeakPtrFactory<PrintingMessageFilter> weak_factory_{this};
};

// The settings as a renderer takes them.
void FillPrintParams(const print::PrintSettings& settings, PrintParams* params);
// The pages of the ranges, in their order and repeats included, but never
// more than the most pages a document may have.
std::vector<int> ExpandPageRanges(const print::PageRanges& ranges);

}  // namespace printing
