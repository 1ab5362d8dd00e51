#include "platform/print/internal/pdf_stream.h"

#include <cairo-pdf.h>

namespace print::internal {

PopplerDocumentPtr OpenPdf(const std::string& pdf, std::string* error) {
  if (pdf.empty()) {
    *error = "The document is empty";
    return nullptr;
  }
  if (!Poppler()) {
    *error = "PDF documents cannot be read: poppler is missing";
    return nullptr;
  }
  base::CPtr<GBytes, g_bytes_unref> bytes(g_bytes_new(pdf.data(), pdf.size()));
  base::CPtr<GError, g_error_free> failure;
  PopplerDocumentPtr document(Poppler()->poppler_document_new_from_bytes(
      bytes.get(), nullptr, base::OutPtr(failure)));
  if (!document) {
    *error = failure ? failure->message : "The document is no PDF";
    return nullptr;
  }
  if (Poppler()->poppler_document_get_n_pages(document.get()) < 1) {
    *error = "The document has no page";
    return nullptr;
  }
  return document;
}

PageSize PageSizeOf(PopplerPage* page) {
  PageSize size;
  Poppler()->poppler_page_get_size(page, &size.width, &size.height);
  return size;
}

PdfStream::~PdfStream() {
  if (surface_) cairo_surface_destroy(surface_);
}

bool PdfStream::AddPage(PopplerPage* page) {
  const PageSize size = PageSizeOf(page);
  if (!(size.width > 0 && size.height > 0)) return false;
  if (!surface_) {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfStream::Write, this,
                                                   size.width, size.height);
  } else {
    cairo_pdf_surface_set_size(surface_, size.width, size.height);
  }
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return false;

  cairo_t* context = cairo_create(surface_);
  // Annotations that are meant for the screen alone stay out.
  Poppler()->poppler_page_render_for_printing(page, context);
  cairo_show_page(context);
  const bool drawn = cairo_status(context) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(context);
  if (!drawn || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    return false;
  ++page_count_;
  return true;
}

std::string PdfStream::Finish() {
  if (!surface_) return {};
  cairo_surface_finish(surface_);
  const bool written =
      cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && page_count_;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (!written) return {};
  return std::move(data_);
}

cairo_status_t PdfStream::Write(void* self, const unsigned char* data,
                                unsigned int length) {
  static_cast<PdfStream*>(self)->data_.append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace print::internal
