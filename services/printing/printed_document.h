// A document being printed: its settings, its name and cookie, and its pages
// as they arrive, converted, from the utility process. The print job stores
// pages on the UI thread and the worker spools them on its own, so all of it
// is under one lock.
//
// Pages are stored by their position in print order (PageNumber::position),
// so that settings which repeat a page print it as often as they ask.

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/geometry.h"
#include "platform/print/print_settings.h"

namespace print {
class PdfDocumentWriter;
class PrintingContext;
}  // namespace print

namespace printing {

// Where a document takes its name from: the page that prints it.
class PrintedPagesSource {
 public:
  virtual std::u16string RenderSourceName() = 0;

 protected:
  ~PrintedPagesSource() = default;
};

// A converted page, waiting to be drawn into the printing context once.
class PageMetafilePlayer {
 public:
  virtual ~PageMetafilePlayer() = default;

  // Adds the page to `document`. False if it cannot be read back or drawn,
  // and always for a second call.
  virtual bool SafePlayback(print::PdfDocumentWriter& document) = 0;
  virtual bool SaveTo(const std::filesystem::path& path) = 0;
};

class PrintedPage {
 public:
  PrintedPage(int page_number, std::unique_ptr<PageMetafilePlayer> metafile,
              double shrink_factor, const base::Size& page_size,
              const base::Rect& content_area);
  PrintedPage(const PrintedPage&) = delete;
  ~PrintedPage();

  int page_number() const { return page_number_; }
  PageMetafilePlayer* metafile() const { return metafile_.get(); }
  double shrink_factor() const { return shrink_factor_; }
  const base::Size& page_size() const { return page_size_; }
  const base::Rect& page_content_rect() const { return content_area_; }

 private:
  const int page_number_;
  const std::unique_ptr<PageMetafilePlayer> metafile_;
  const double shrink_factor_;
  const base::Size page_size_;
  const base::Rect content_area_;
};

class PrintedDocument {
 public:
  // The name is the source's, read now.
  PrintedDocument(const print::PrintSettings& settings,
                  PrintedPagesSource* source, int cookie);
  PrintedDocument(const PrintedDocument&) = delete;
  ~PrintedDocument();

  // The page at `position` in print order, `page_number` in the document.
  void SetPage(int position, int page_number,
               std::unique_ptr<PageMetafilePlayer> metafile,
               double shrink_factor, const base::Size& page_size,
               const base::Rect& content_area);
  // Null while it has not arrived.
  std::shared_ptr<PrintedPage> GetPage(int position);
  // Draws the page into the context's current page; false on failure.
  bool RenderPrintedPage(const PrintedPage& page,
                         print::PrintingContext& context) const;

  // Every page that the settings print has arrived.
  bool IsComplete() const;
  void DisconnectSource();

  // Of the whole document, as the renderer counted it.
  void set_page_count(int max_page);
  int page_count() const;
  // How many pages the settings print of it.
  int expected_page_count() const;

  const print::PrintSettings& settings() const { return settings_; }
  const std::u16string& name() const { return name_; }
  int cookie() const { return cookie_; }

 private:
  const print::PrintSettings settings_;
  const std::u16string name_;
  const int cookie_;

  mutable std::mutex lock_;
  PrintedPagesSource* source_;
  int page_count_ = 0;
  int expected_page_count_ = 0;
  std::map<int, std::shared_ptr<PrintedPage>> pages_;
};

}  // namespace printing
