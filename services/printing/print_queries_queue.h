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

  void QueuePrinterQuery(std::shared_ptr<PrinterQuery> query);
  // The first query queued under `document_cookie` whose settings are not
  // still being asked for, taken out of the queue; null if none.
  std::shared_ptr<PrinterQuery> PopPrinterQuery(int document_cookie);
  // A new query, not queued.
  std::shared_ptr<PrinterQuery> CreatePrinterQuery(int render_process_id,
                                                   int render_view_id);

 private:
  std::mutex lock_;
  std::vector<std::shared_ptr<PrinterQuery>> queued_queries_;
};

}  // namespace printing
