// The pages of a PDF document, each of which can be drawn again into a page
// metafile or onto the next page of a document being written.

#pragma once

#include <memory>
#include <string>

#include "platform/print/page_metafile.h"

namespace print {

class PdfDocumentWriter;

class PdfPages {
 public:
  // Null, with the reason in `error`, unless `pdf` is a readable PDF of at
  // least one page.
  static std::unique_ptr<PdfPages> Load(const std::string& pdf,
                                        std::string* error);

  PdfPages(const PdfPages&) = delete;
  ~PdfPages();

  int page_count() const;
  // Of a page that exists.
  PageSize page_size(int index) const;

  // Empty if the page does not exist or cannot be drawn.
  PageMetafile RenderPage(int index) const;
  // Draws the page as the next page of `document`; false if the page does not
  // exist or cannot be drawn.
  bool RenderPageTo(int index, PdfDocumentWriter& document) const;

 private:
  struct Document;
  explicit PdfPages(std::unique_ptr<Document> document);

  const std::unique_ptr<Document> document_;
};

}  // namespace print
