// The main process's end of one renderer's print-settings requests and of the
// sections of bytes that it hands over. Made for each renderer before it
// launches, it lives as long as the channel to it. UI thread.

#pragma once

#include "platform/engine/render_process_host.h"
#include "platform/print/print_settings.h"
#include "services/printing/print_messages.h"

namespace printing {

class PrintingMessageFilter : public engine::RenderProcessHost::Filter {
 public:
  explicit PrintingMessageFilter(int render_process_id);
  PrintingMessageFilter(const PrintingMessageFilter&) = delete;
  // Drops the renderer's sections that nobody took.
  ~PrintingMessageFilter() override;

  // engine::RenderProcessHost::Filter:
  bool OnMessageReceived(const ipc::Message& message) override;

 private:
  void OnDuplicateSection(std::string bytes,
                          PrintHostMsg_DuplicateSection::Reply reply);
  void OnUpdatePrintSettings(int document_cookie, base::Value job_settings,
                             PrintHostMsg_UpdatePrintSettings::Reply reply);

  const int render_process_id_;
};

// The settings as a renderer takes them.
void FillPrintParams(const print::PrintSettings& settings, PrintParams* params);
// The pages of the ranges, in their order and repeats included, but never
// more than the most pages a document may have.
std::vector<int> ExpandPageRanges(const print::PageRanges& ranges);

}  // namespace printing
