/*
 * Makes a frame out of a PDF that the maker delivers, at once or later, and draws its pages on
 * request. Prepare checks the page size and wraps the callback, OnPdf loads the answer and
 * compares its pages with the setup, and only a document that passes becomes a PrintableFrame. A
 * frame therefore has every page at about the asked size.
 */
#include "platform/print/printable_frame.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/print/pdf_pages.h"

namespace print {
namespace {

// The engine writes page sizes in whole points.
constexpr double kSizeTolerance = 1;

// A4's 595.28 points written as 595 pass; Letter's 612 don't.
bool IsAbout(PageSize size, PageSize expected) {
  return std::abs(size.width - expected.width) <= kSizeTolerance &&
         std::abs(size.height - expected.height) <= kSizeTolerance;
}

}  // namespace

void PrintableFrame::Prepare(const PageSetup& setup, const PdfMaker& maker,
                             Ready ready) {
  const PageSize size = setup.page_size();
  // Written as a negated test so that NaN is refused too.
  if (!(size.width > 0 && size.height > 0)) {
    ready(nullptr, "The page size is not positive");
    return;
  }
  // The maker may answer more than once by mistake; only the first counts.
  auto once = std::make_shared<Ready>(std::move(ready));
  maker(setup, [setup, once](std::string pdf, std::string error) {
    if (!*once) return;
    // Emptied before the call, so an answer that arrives while ready is still running finds
    // nothing left to call.
    OnPdf(setup, std::exchange(*once, nullptr), std::move(pdf),
          std::move(error));
  });
}

void PrintableFrame::OnPdf(const PageSetup& setup, const Ready& ready,
                           std::string pdf, std::string error) {
  if (pdf.empty()) {
    ready(nullptr, error.empty() ? "No document was printed" : error);
    return;
  }
  auto pages = PdfPages::Load(pdf, &error);
  if (!pages) {
    ready(nullptr, error);
    return;
  }
  for (int i = 0; i < pages->page_count(); ++i) {
    if (!IsAbout(pages->page_size(i), setup.page_size())) {
      // Pages are named from 1 in the message, though indexes start at 0.
      ready(nullptr,
            "Page " + std::to_string(i + 1) + " is not at the asked size");
      return;
    }
  }
  ready(std::unique_ptr<PrintableFrame>(
            new PrintableFrame(setup, std::move(pdf), std::move(pages))),
        {});
}

PrintableFrame::PrintableFrame(const PageSetup& setup, std::string pdf,
                               std::unique_ptr<PdfPages> pages)
    : setup_(setup), pdf_(std::move(pdf)), pages_(std::move(pages)) {}

PrintableFrame::~PrintableFrame() = default;

int PrintableFrame::page_count() const { return pages_->page_count(); }

PageMetafile PrintableFrame::RenderPage(int index) const {
  return pages_->RenderPage(index);
}

bool PrintableFrame::RenderPageTo(int index,
                                  PdfDocumentWriter& document) const {
  return pages_->RenderPageTo(index, document);
}

}  // namespace print
