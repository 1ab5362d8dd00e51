// One printed page as a one-page vector PDF: the form in which a page travels
// from the converter to the printer. Text stays text and images stay images,
// which a bitmap of the page would lose and which CUPS reads as it is.

#pragma once

#include <string>

namespace print {

// In points, 1/72 inch.
struct PageSize {
  double width = 0;
  double height = 0;
};

class PageMetafile {
 public:
  PageMetafile() = default;

  // Takes the bytes of a PDF of exactly one page; false, leaving the metafile
  // empty, if they are anything else.
  bool InitFromData(std::string data);

  bool empty() const { return data_.empty(); }
  const std::string& data() const { return data_; }
  PageSize page_size() const { return page_size_; }

  // Both work on the whole of a file that the caller opened, from its start.
  bool WriteTo(int fd) const;
  bool ReadFrom(int fd);

 private:
  std::string data_;
  PageSize page_size_;
};

}  // namespace print
