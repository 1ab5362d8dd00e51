// A vector PDF document written in memory, page after page, each page at its
// own size.

#pragma once

#include <memory>
#include <string>

#include "platform/print/page_metafile.h"

namespace print {

namespace internal {
class PdfStream;
}

class PdfDocumentWriter {
 public:
  PdfDocumentWriter();
  PdfDocumentWriter(const PdfDocumentWriter&) = delete;
  ~PdfDocumentWriter();

  // Appends the page of `page`. False if it cannot be drawn, after which the
  // document is spoilt and Finish gives nothing.
  bool AddPage(const PageMetafile& page);

  int page_count() const;

  // Ends the document and hands out its bytes; empty if it has no page or
  // writing failed. Nothing can be added afterwards.
  std::string Finish();

 private:
  friend class PdfPages;

  // Null once finished.
  const std::unique_ptr<internal::PdfStream> stream_;
  bool finished_ = false;
};

}  // namespace print
