/*
 * Takes in a page's PDF bytes, from memory or from a file, and writes them out again. ReadFrom
 * ends in InitFromData, so both ways in pass the same Poppler check for exactly one page before
 * anything is kept.
 */
#include "platform/print/page_metafile.h"

#include <sys/stat.h>

#include "platform/print/internal/pdf_stream.h"

namespace print {

bool PageMetafile::InitFromData(std::string data) {
  // Cleared before the check, so that a refused load doesn't leave the previous page behind.
  data_.clear();
  page_size_ = {};
  std::string error;
  const auto document = internal::OpenPdf(data, &error);
  if (!document ||
      internal::Poppler()->poppler_document_get_n_pages(document.get()) != 1)
    return false;
  base::GObjectPtr<PopplerPage> page(
      internal::Poppler()->poppler_document_get_page(document.get(), 0));
  if (!page) return false;
  page_size_ = internal::PageSizeOf(page.get());
  data_ = std::move(data);
  return true;
}

bool PageMetafile::WriteTo(int fd) const {
  if (empty()) return false;
  size_t written = 0;
  while (written < data_.size()) {
    const ssize_t n =
        pwrite(fd, data_.data() + written, data_.size() - written, written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += n;
  }
  // Cuts off what a longer earlier content would leave: 900 bytes over 1000 would keep 100 old
  // ones.
  return ftruncate(fd, data_.size()) == 0;
}

bool PageMetafile::ReadFrom(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0 || status.st_size <= 0) return false;
  std::string data(status.st_size, '\0');
  size_t read = 0;
  while (read < data.size()) {
    const ssize_t n = pread(fd, data.data() + read, data.size() - read, read);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    read += n;
  }
  return InitFromData(std::move(data));
}

}  // namespace print
