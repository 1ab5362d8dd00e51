// A frame laid out for printing at one page setup. The engine prints whole
// documents only, and only from the main process, so a frame becomes ready
// when a PDF of its document at the asked page size has arrived; then it hands
// out that PDF's pages, drawn again as vector pages.

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/print/page_metafile.h"

namespace print {

class PdfDocumentWriter;
class PdfPages;

struct PageSetup {
  // As the paper is fed: the portrait size of a landscape page.
  PageSize paper;
  bool landscape = false;
  double margin_top = 0;
  double margin_right = 0;
  double margin_bottom = 0;
  double margin_left = 0;

  // The size of the pages printed with it.
  PageSize page_size() const {
    return landscape ? PageSize{paper.height, paper.width} : paper;
  }
};

class PrintableFrame {
 public:
  // Answers once, at once or later, with the PDF of the whole document laid
  // out for the setup, or with an empty string and a reason.
  using PdfDone = std::function<void(std::string pdf, std::string error)>;
  using PdfMaker = std::function<void(const PageSetup& setup, PdfDone done)>;
  // Null, with a reason, if no frame could be made.
  using Ready =
      std::function<void(std::unique_ptr<PrintableFrame>, std::string error)>;

  // Asks `maker` for the document and calls `ready` once with the frame. A
  // PDF whose pages are not at the setup's page size gives no frame.
  static void Prepare(const PageSetup& setup, const PdfMaker& maker,
                      Ready ready);

  PrintableFrame(const PrintableFrame&) = delete;
  ~PrintableFrame();

  const PageSetup& setup() const { return setup_; }
  int page_count() const;
  // The PDF that the frame was made from.
  const std::string& pdf() const { return pdf_; }

  // Empty if the page does not exist or cannot be drawn.
  PageMetafile RenderPage(int index) const;
  // Draws the page as the next page of `document`; false if the page does not
  // exist or cannot be drawn.
  bool RenderPageTo(int index, PdfDocumentWriter& document) const;

 private:
  PrintableFrame(const PageSetup& setup, std::string pdf,
                 std::unique_ptr<PdfPages> pages);

  static void OnPdf(const PageSetup& setup, const Ready& ready, std::string pdf,
                    std::string error);

  const PageSetup setup_;
  const std::string pdf_;
  const std::unique_ptr<PdfPages> pages_;
};

}  // namespace print
