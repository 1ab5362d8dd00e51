// Turns a PDF document into page metafiles with the help of a utility
// process, which draws one page at a time into a file of a private folder.
// Each page comes back as a player that reads its file only when it is played
// to the printer, and removes it then. The print job makes one converter for
// each document.
//
// The converter, its callbacks and the utility process's channel live on the
// UI thread; files are made, closed and removed on the FILE thread.

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/weak_ptr.h"
#include "services/printing/print_messages.h"
#include "services/printing/printed_document.h"

namespace printing {

class PdfToPageUtilityProcessHostClient;

class PdfToPageConverter {
 public:
  // 0 for a document that could not be converted.
  using StartCallback = std::function<void(int page_count)>;
  // Without a player for a page that failed.
  using GetPageCallback =
      std::function<void(int page_number, float scale_factor,
                         std::unique_ptr<PageMetafilePlayer> player)>;

  static std::unique_ptr<PdfToPageConverter> CreateDefault();

  PdfToPageConverter(const PdfToPageConverter&) = delete;
  // Lets the utility process go. Callbacks that have not run never do.
  ~PdfToPageConverter();

  // Answers once.
  void Start(std::shared_ptr<const std::string> data,
             const PdfRenderSettings& settings, StartCallback start_callback);
  // After Start. Pages are answered once each, in the order they were asked
  // for.
  void GetPage(int page_number, GetPageCallback get_page_callback);

 private:
  PdfToPageConverter();

  std::shared_ptr<PdfToPageUtilityProcessHostClient> client_;
  base::WeakPtrFactory<PdfToPageConverter> weak_factory_{this};
};

}  // namespace printing
