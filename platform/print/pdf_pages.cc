/*
 * Opens a PDF with Poppler once and draws its pages on request through a PdfStream. RenderPage
 * makes a new stream for a one-page document, while RenderPageTo adds to the stream that the given
 * writer owns. Both fetch the page through Document::Page, which settles whether an index exists.
 */
#include "platform/print/pdf_pages.h"

#include "platform/print/internal/pdf_stream.h"
#include "platform/print/pdf_document_writer.h"

namespace print {

struct PdfPages::Document {
  internal::PopplerDocumentPtr pdf;
  int page_count = 0;

  base::GObjectPtr<PopplerPage> Page(int index) const {
    // An index outside the document gives null here, and the callers turn that into an empty size,
    // an empty metafile or false.
    if (index < 0 || index >= page_count) return nullptr;
    return base::GObjectPtr<PopplerPage>(
        internal::Poppler()->poppler_document_get_page(pdf.get(), index));
  }
};

std::unique_ptr<PdfPages> PdfPages::Load(const std::string& pdf,
                                         std::string* error) {
  auto document = internal::OpenPdf(pdf, error);
  if (!document) return nullptr;
  const int page_count =
      internal::Poppler()->poppler_document_get_n_pages(document.get());
  return std::unique_ptr<PdfPages>(new PdfPages(std::make_unique<Document>(
      Document{.pdf = std::move(document), .page_count = page_count})));
}

PdfPages::PdfPages(std::unique_ptr<Document> document)
    : document_(std::move(document)) {}

PdfPages::~PdfPages() = default;

int PdfPages::page_count() const { return document_->page_count; }

PageSize PdfPages::page_size(int index) const {
  const auto page = document_->Page(index);
  return page ? internal::PageSizeOf(page.get()) : PageSize{};
}

PageMetafile PdfPages::RenderPage(int index) const {
  PageMetafile metafile;
  const auto page = document_->Page(index);
  if (!page) return metafile;
  internal::PdfStream stream;
  // InitFromData opens the new bytes again, so a result that isn't a one-page PDF leaves the
  // metafile empty.
  if (stream.AddPage(page.get())) metafile.InitFromData(stream.Finish());
  return metafile;
}

bool PdfPages::RenderPageTo(int index, PdfDocumentWriter& document) const {
  const auto page = document_->Page(index);
  return page && !document.finished_ && document.stream_->AddPage(page.get());
}

}  // namespace print
