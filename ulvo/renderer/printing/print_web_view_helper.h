// The renderer's side of printing, one for each RenderView, on the renderer's
// main thread. It prints to a printer when the main process asks
// (PrintMsg_PrintPages) or a page script calls window.print(): it asks the
// main process for the printer's settings and, unless silent, the user's, lays
// the frame out at them, draws the pages into one PDF and hands it over with a
// record for each page. It prints to PDF for script (PrintMsg_PrintPreview):
// requests wait their turn and each is answered once, under its request id,
// with the document or a failure.

#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/document_printer.h"
#include "platform/engine/renderer/render_view.h"
#include "services/printing/print_messages.h"
#include "ulvo/renderer/printing/prepare_frame_and_view_for_print.h"

namespace print {
class PdfDocumentWriter;
}

namespace printing {

class PrintWebViewHelper final : public engine::RenderViewObserver {
 public:
  explicit PrintWebViewHelper(engine::RenderView& view);
  PrintWebViewHelper(const PrintWebViewHelper&) = delete;
  ~PrintWebViewHelper() override;

 private:
  enum PrintingResult { OK, FAIL_PRINT_INIT, FAIL_PRINT, FAIL_PREVIEW };

  // A printer job from its page count to its page records.
  struct PrinterJob {
    engine::RenderFrame frame;
    bool silent = false;
    bool print_background = false;
  };

  struct PreviewRequest {
    base::Value settings;
    int request_id = 0;
  };

  // The print to PDF under way.
  struct PrintPreviewContext {
    std::unique_ptr<PrepareFrameAndViewForPrint> prepared_frame;
    std::unique_ptr<print::PdfDocumentWriter> document;
    PrintPagesParams params;
    int request_id = 0;
    int total_page_count = 0;
    size_t current_page_index = 0;
    std::vector<int> pages_to_render;
    size_t print_ready_page_count = 0;
    bool answered = false;
  };

  // engine::RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;
  void PrintPage(const engine::RenderFrame& frame) override;

  void OnPrintPages(bool silent, bool print_background);
  void OnPrintingDone(bool success);
  std::optional<engine::RenderFrame> GetPrintFrame();
  bool IsPrinting() const;

  // To a printer.
  void Print(const engine::RenderFrame& frame, bool silent,
             bool print_background);
  void OnFrameCounted();
  void OnFramePreparedForPrintPages();
  void PrintPages();
  bool PrintPagesToPdfMetafile(int page_count);
  void DidFinishPrinting(PrintingResult result);

  // To PDF.
  void OnPrintPreview(base::Value settings);
  void StartNextPreview();
  bool UpdatePrintSettings(const PreviewRequest& request);
  void OnFramePreparedForPreviewDocument();
  bool RenderPreviewDocument();
  bool FinalizePrintReadyDocument();
  // Sends `bytes` as the document of the request.
  bool FinalizePrintReadyDocument(const std::string& bytes);
  void DidFinishPreview(bool ok);

  // Draws one page of the prepared frame into `document`; the page's size and
  // content area in device units go to the outputs when they are given.
  static bool PrintPageInternal(const PrepareFrameAndViewForPrint& frame,
                                int page_number,
                                print::PdfDocumentWriter& document,
                                base::Size* page_size_in_dpi,
                                base::Rect* content_area_in_dpi);
  // The section's handle in the main process; 0 on failure.
  SectionHandle CopyMetafileDataToSharedMem(const std::string& document);

  engine::RenderView& view_;
  engine::DocumentPrinter document_printer_;

  // Of the printer job: while it lays out or prints a frame.
  std::unique_ptr<PrepareFrameAndViewForPrint> prepared_frame_;
  std::optional<PrinterJob> job_;
  std::unique_ptr<PrintPagesParams> print_pages_params_;
  bool ignore_css_margins_ = false;
  bool notify_browser_of_failure_ = true;
  // The last cookie the main process gave this job, which names its query
  // there even while the helper holds no settings.
  int known_cookie_ = 0;

  std::deque<PreviewRequest> waiting_previews_;
  std::optional<PrintPreviewContext> preview_;
  bool print_ready_document_sent_ = false;

  base::WeakPtrFactory<PrintWebViewHelper> weak_factory_{this};
};

}  // namespace printing
