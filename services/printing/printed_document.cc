/*
 * Collects converted pages under their position in print order and hands them out for drawing.
 * set_page_count works out from the settings' ranges how many pages to expect, SetPage files each
 * page as it comes, and IsComplete checks one against the other. After construction the counts,
 * the page map and the source pointer are touched only under lock_, while the settings, name and
 * cookie are const and need no lock. Drawing a page does not take the lock either, so it does not
 * hold up the storing of the next one.
 */
#include "services/printing/printed_document.h"

#include "platform/print/printing_context.h"
#include "services/printing/page_number.h"

namespace printing {

PrintedPage::PrintedPage(int page_number,
                         std::unique_ptr<PageMetafilePlayer> metafile,
                         double shrink_factor, const base::Size& page_size,
                         const base::Rect& content_area)
    : page_number_(page_number),
      metafile_(std::move(metafile)),
      shrink_factor_(shrink_factor),
      page_size_(page_size),
      content_area_(content_area) {}

PrintedPage::~PrintedPage() = default;

PrintedDocument::PrintedDocument(const print::PrintSettings& settings,
                                 PrintedPagesSource* source, int cookie)
    : settings_(settings),
      name_(source ? source->RenderSourceName() : std::u16string()),
      cookie_(cookie),
      source_(source) {}

PrintedDocument::~PrintedDocument() = default;

void PrintedDocument::SetPage(int position, int page_number,
                              std::unique_ptr<PageMetafilePlayer> metafile,
                              double shrink_factor, const base::Size& page_size,
                              const base::Rect& content_area) {
  if (position < 0) return;
  // Built before the lock is taken, so that the lock covers only the map update. A second page for
  // a position replaces the first, and whoever already holds the old one keeps it alive through
  // its shared_ptr.
  auto page = std::make_shared<PrintedPage>(
      page_number, std::move(metafile), shrink_factor, page_size, content_area);
  std::lock_guard hold(lock_);
  pages_[position] = std::move(page);
}

std::shared_ptr<PrintedPage> PrintedDocument::GetPage(int position) {
  std::lock_guard hold(lock_);
  const auto found = pages_.find(position);
  return found == pages_.end() ? nullptr : found->second;
}

bool PrintedDocument::RenderPrintedPage(const PrintedPage& page,
                                        print::PrintingContext& context) const {
  print::PdfDocumentWriter* writer = context.context();
  return writer && page.metafile() && page.metafile()->SafePlayback(*writer);
}

bool PrintedDocument::IsComplete() const {
  std::lock_guard hold(lock_);
  // The expected count is 0 until set_page_count runs. Without this test the loop below would have
  // nothing to check and an empty document would pass as complete.
  if (expected_page_count_ <= 0) return false;
  // Positions count from 0 without gaps: with 3 pages expected, 0, 1 and 2 must all be there.
  for (int position = 0; position < expected_page_count_; ++position) {
    if (!pages_.contains(position)) return false;
  }
  return true;
}

void PrintedDocument::DisconnectSource() {
  std::lock_guard hold(lock_);
  source_ = nullptr;
}

void PrintedDocument::set_page_count(int max_page) {
  std::lock_guard hold(lock_);
  page_count_ = max_page;
  expected_page_count_ = PageNumber::CountPages(settings_.ranges, max_page);
}

int PrintedDocument::page_count() const {
  std::lock_guard hold(lock_);
  return page_count_;
}

int PrintedDocument::expected_page_count() const {
  std::lock_guard hold(lock_);
  return expected_page_count_;
}

}  // namespace printing
