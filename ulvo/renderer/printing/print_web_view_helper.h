// The renderer's side of printing a page to PDF for script. For each request
// it has the main process read the job settings, waits for a printable frame
// of the page at that page setup, draws the asked pages into one PDF and sends
// it back; every request is answered once, with the document or a failure.
// Requests that arrive meanwhile wait their turn. One for each RenderView, on
// the renderer's main thread.

#pragma once

#include <deque>
#include <memory>

#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/document_printer.h"
#include "platform/engine/renderer/render_view.h"
#include "services/printing/print_messages.h"

namespace printing {

class PrintWebViewHelper final : public engine::RenderViewObserver {
 public:
  explicit PrintWebViewHelper(engine::RenderView& view);
  PrintWebViewHelper(const PrintWebViewHelper&) = delete;
  ~PrintWebViewHelper() override;

 private:
  // engine::RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  void OnPrintPreview(base::Value settings);
  void StartNext();
  void OnFramePrepared(std::unique_ptr<print::PrintableFrame> frame,
                       std::string error);
  void DidFinishPrinting(bool ok);

  engine::RenderView& view_;
  engine::DocumentPrinter document_printer_;
  std::deque<base::Value> waiting_;
  // Of the request under way.
  bool busy_ = false;
  int request_id_ = 0;
  PrintPagesParams print_pages_params_;
  base::WeakPtrFactory<PrintWebViewHelper> weak_factory_{this};
};

}  // namespace printing
