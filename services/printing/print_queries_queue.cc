#include "services/printing/print_queries_queue.h"

namespace printing {

void PrintQueriesQueue::QueuePrinterQuery(std::shared_ptr<PrinterQuery> query,
                                          int render_process_id) {
  std::lock_guard hold(lock_);
  queued_queries_.push_back({std::move(query), render_process_id});
}

std::shared_ptr<PrinterQuery> PrintQueriesQueue::PopPrinterQuery(
    int document_cookie, int render_process_id) {
  std::lock_guard hold(lock_);
  for (auto it = queued_queries_.begin(); it != queued_queries_.end(); ++it) {
    if (it->query->cookie() != document_cookie ||
        it->render_process_id != render_process_id ||
        it->query->IsCallbackPending())
      continue;
    std::shared_ptr<PrinterQuery> query = std::move(it->query);
    queued_queries_.erase(it);
    return query;
  }
  return nullptr;
}

std::vector<std::shared_ptr<PrinterQuery>>
PrintQueriesQueue::RemovePrinterQueries(int render_process_id) {
  std::lock_guard hold(lock_);
  std::vector<std::shared_ptr<PrinterQuery>> removed;
  std::erase_if(queued_queries_, [&](Queued& queued) {
    if (queued.render_process_id != render_process_id) return false;
    removed.push_back(std::move(queued.query));
    return true;
  });
  return removed;
}

std::shared_ptr<PrinterQuery> PrintQueriesQueue::CreatePrinterQuery(
    int render_process_id, int render_view_id) {
  // Tasks on other threads hold queries too; whichever lets go last, a query
  // and its worker go on the thread that made them.
  return base::MakeSharedOn<PrinterQuery>(base::TaskRunner::Current(),
                                          render_process_id, render_view_id);
}

}  // namespace printing
