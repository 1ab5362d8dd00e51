// Walks the pages that settings print, in print order: the ranges as they are
// given, repeats included, leaving out pages beyond the document; every page
// when there are no ranges. Each step has a position, from 0, in that order.

#pragma once

#include "platform/print/print_settings.h"

namespace printing {

class PageNumber {
 public:
  // At the end.
  PageNumber() = default;
  PageNumber(const print::PageRanges& ranges, int document_page_count);

  void Init(const print::PageRanges& ranges, int document_page_count);

  // The page, from 0, or -1 at the end.
  int ToInt() const { return page_number_; }
  // Of the page in print order, or -1 at the end.
  int position() const { return page_number_ < 0 ? -1 : position_; }
  bool at_end() const { return page_number_ < 0; }
  PageNumber& operator++();

  // How many steps a walk of these settings takes.
  static int CountPages(const print::PageRanges& ranges,
                        int document_page_count);

 private:
  print::PageRanges ranges_;
  int document_page_count_ = 0;
  size_t range_ = 0;
  int page_number_ = -1;
  int position_ = 0;
};

}  // namespace printing
