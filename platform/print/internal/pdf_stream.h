// Drawing of PDF pages with poppler and cairo, shared by the classes of
// platform/print.

#pragma once

#include <cairo.h>
#include <poppler.h>

#include <string>

#include "platform/base/function_table.h"
#include "platform/base/glib_ptr.h"
#include "platform/print/page_metafile.h"

namespace print::internal {

// The functions of poppler that we call, from the library opened when a PDF is
// first read. Always found once OpenPdf has given a document.
struct PopplerFunctions : base::FunctionTable {
  PopplerFunctions() : FunctionTable("libpoppler-glib.so.8") {}
  BASE_FUNCTION(poppler_document_get_n_pages);
  BASE_FUNCTION(poppler_document_get_page);
  BASE_FUNCTION(poppler_document_new_from_bytes);
  BASE_FUNCTION(poppler_page_get_size);
  BASE_FUNCTION(poppler_page_render_for_printing);
};

inline const PopplerFunctions* Poppler() {
  return base::GetFunctions<PopplerFunctions>();
}

using PopplerDocumentPtr = base::GObjectPtr<PopplerDocument>;

// Null, with the reason in `error`, unless `pdf` is a readable PDF of at least
// one page. The document refers to a copy of the bytes that it keeps.
PopplerDocumentPtr OpenPdf(const std::string& pdf, std::string* error);

PageSize PageSizeOf(PopplerPage* page);

// A PDF being written into memory.
class PdfStream {
 public:
  PdfStream() = default;
  PdfStream(const PdfStream&) = delete;
  ~PdfStream();

  // Draws `page` of another document as a new page of its own size.
  bool AddPage(PopplerPage* page);

  int page_count() const { return page_count_; }

  // Empty if nothing was drawn or writing failed.
  std::string Finish();

 private:
  static cairo_status_t Write(void* self, const unsigned char* data,
                              unsigned int length);

  std::string data_;
  cairo_surface_t* surface_ = nullptr;
  int page_count_ = 0;
};

}  // namespace print::internal
