/*
 * Collects pages into one PdfStream by opening each metafile's PDF and drawing its first page
 * again. Finish closes the stream once, and finished_ then turns away AddPage and a second Finish.
 */
#include "platform/print/pdf_document_writer.h"

#include "platform/print/internal/pdf_stream.h"

namespace print {

PdfDocumentWriter::PdfDocumentWriter()
    : stream_(std::make_unique<internal::PdfStream>()) {}

PdfDocumentWriter::~PdfDocumentWriter() = default;

bool PdfDocumentWriter::AddPage(const PageMetafile& page) {
  // An empty metafile is refused before the stream is touched.
  if (finished_ || page.empty()) return false;
  std::string error;
  const auto document = internal::OpenPdf(page.data(), &error);
  if (!document) return false;
  base::GObjectPtr<PopplerPage> first(
      internal::Poppler()->poppler_document_get_page(document.get(), 0));
  return first && stream_->AddPage(first.get());
}

int PdfDocumentWriter::page_count() const { return stream_->page_count(); }

std::string PdfDocumentWriter::Finish() {
  if (finished_) return {};
  finished_ = true;
  return stream_->Finish();
}

}  // namespace print
