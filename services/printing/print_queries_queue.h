// The printer queries that have their settings and wait, under their document
// cookies, for the page's print view manager or print-to-PDF handler to take
// them. Any thread.

#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "services/printing/printer_query.h"

namespace printing {

class PrintQueriesQueue {
 public:
  PrintQueriesQueue() = default;
  PrintQueriesQueue(const PrintQueriesQueue&) = delete;

  // Queued for the renderer whose settings request it answered. Only that
  // renderer's pages can take it: cookies are easy to guess.
  void QueuePrinterQuery(std::shared_ptr<PrinterQuery> query,
                         int render_process_id);
  // The first query queued for the renderer under `document_cookie` whose
  // settings are not still being asked for, taken out of the queue; null if
  // none.
  std::shared_ptr<PrinterQuery> PopPrinterQuery(int document_cookie,
                                                int render_process_id);
  // Takes out every query queued for the renderer.
  std::vector<std::shared_ptr<PrinterQuery>> RemovePrinterQueries(
      int render_process_id);
  // A new query, not queued.
  std::shared_ptr<PrinterQuery> CreatePrinterQuery(int render_process_id,
                                                   int render_view_id);

 private:
  std::mutex lock_;
  struct Queued {
    std::shared_ptr<PrinterQuery> query;
    int render_process_id;
  };
  std::vector<Queued> queued_queries_;
};

}  // namespace printing
