/*
 * Walks page ranges one step at a time, keeping the current range's index and the current page,
 * with page -1 as the end. Init finds the first usable page; operator++ moves on inside the range,
 * then to the next range that has one. CountPages clips ranges in the same way, so its result
 * matches the number of steps.
 */
#include "services/printing/page_number.h"

#include <algorithm>

namespace printing {
namespace {

// The first page of the range that lies in the document, or -1.
int FirstPage(const print::PageRange& range, int document_page_count) {
  // With 5 pages, {-2, 3} starts at 0, while {3, 1} and {7, 9} give -1.
  const int from = std::max(range.from, 0);
  return from <= range.to && from < document_page_count ? from : -1;
}

}  // namespace

PageNumber::PageNumber(const print::PageRanges& ranges,
                       int document_page_count) {
  Init(ranges, document_page_count);
}

void PageNumber::Init(const print::PageRanges& ranges,
                      int document_page_count) {
  ranges_ = ranges;
  document_page_count_ = document_page_count;
  range_ = 0;
  position_ = 0;
  page_number_ = -1;
  if (document_page_count_ <= 0) return;
  if (ranges_.empty()) {
    page_number_ = 0;
    return;
  }
  for (; range_ < ranges_.size(); ++range_) {
    page_number_ = FirstPage(ranges_[range_], document_page_count_);
    if (page_number_ >= 0) return;
  }
}

PageNumber& PageNumber::operator++() {
  if (at_end()) return *this;
  ++position_;
  if (ranges_.empty()) {
    if (++page_number_ >= document_page_count_) page_number_ = -1;
    return *this;
  }
  // In a document of 5 pages, {2, 4} and {1, 9} give 2, 3, 4, then 1, 2, 3, 4, as the second range
  // ends at min(9, 4). CountPages adds 3 and 4 to get 7.
  const int last = std::min(ranges_[range_].to, document_page_count_ - 1);
  if (page_number_ < last) {
    ++page_number_;
    return *this;
  }
  page_number_ = -1;
  while (++range_ < ranges_.size()) {
    page_number_ = FirstPage(ranges_[range_], document_page_count_);
    if (page_number_ >= 0) break;
  }
  return *this;
}

int PageNumber::CountPages(const print::PageRanges& ranges,
                           int document_page_count) {
  if (document_page_count <= 0) return 0;
  if (ranges.empty()) return document_page_count;
  int count = 0;
  for (const print::PageRange& range : ranges) {
    const int from = FirstPage(range, document_page_count);
    if (from < 0) continue;
    count += std::min(range.to, document_page_count - 1) - from + 1;
  }
  return count;
}

}  // namespace printing
