// Turns the pages of a PDF document into page metafiles, one at a time, in a
// utility process: the main process names the document's file and then, for
// each page, the file to write that page to. Both lie in a private folder of
// the main process's. Every failure is reported only through the answers: a
// page count of 0, or a page that did not succeed. Main thread of the utility
// process.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/utility_thread.h"
#include "services/printing/print_messages.h"

namespace print {
class PdfPages;
}

namespace printing {

class PrintingHandler : public engine::UtilityMessageHandler {
 public:
  // No document larger than this is read.
  static constexpr int64_t kMaxPdfSize = INT32_MAX;

  PrintingHandler();
  PrintingHandler(const PrintingHandler&) = delete;
  ~PrintingHandler() override;

  // engine::UtilityMessageHandler:
  bool OnMessageReceived(const ipc::Message& message) override;

 private:
  void OnRenderPDFPagesToMetafile(const std::string& pdf_path,
                                  const PdfRenderSettings& settings);
  void OnRenderPDFPagesToMetafileGetPage(int page_number,
                                         const std::string& output_path);
  void OnRenderPDFPagesToMetafileStop();

  // The page count, or 0.
  int LoadPdf(const std::filesystem::path& path);
  bool RenderPdfPageToMetafile(int page_number,
                               const std::filesystem::path& output_path,
                               float* scale_factor);

  // Of the current conversion; it stays until the next one.
  std::unique_ptr<print::PdfPages> pages_;
  PdfRenderSettings settings_;
};

}  // namespace printing
