/*
 * Answers a renderer's print-settings messages by way of printer queries. Each request pops the
 * queued query for its cookie or creates one, files it with Track under a request number, and
 * starts it with a callback bound to that number. The matching Reply method takes the query back
 * with Untrack, answers from its settings, and then queues it for a later message or stops its
 * worker. pending_ holds the requests still open, so that the destructor can answer them;
 * whichever of the two gets to a request first removes it, and the other finds nothing.
 */
#include "services/printing/printing_message_filter.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/print/job_settings.h"
#include "services/printing/browser_process.h"
#include "services/printing/print_job_manager.h"
#include "services/printing/print_queries_queue.h"
#include "services/printing/printer_query.h"
#include "services/printing/shared_sections.h"

namespace printing {

// The content and printable sizes are raised to 0 where they are negative, so a content width of
// -20 is sent as 0. The margins are the content area's offsets from the top and left, passed on as
// they are.
void FillPrintParams(const print::PrintSettings& settings,
                     PrintParams* params) {
  const print::DevicePageSetup& setup = settings.page_setup_device_units;
  params->page_size = setup.physical_size;
  params->content_size = {std::max(setup.content_area.width, 0),
                          std::max(setup.content_area.height, 0)};
  params->printable_area = {setup.printable_area.x, setup.printable_area.y,
                            std::max(setup.printable_area.width, 0),
                            std::max(setup.printable_area.height, 0)};
  params->margin_top = setup.content_area.y;
  params->margin_left = setup.content_area.x;
  params->dpi = settings.dpi;
  params->min_shrink = settings.min_shrink;
  params->max_shrink = settings.max_shrink;
  params->desired_dpi = settings.desired_dpi;
  // The settings hold no cookie. Callers put in the query's own after this call; one set before it
  // would be lost here.
  params->document_cookie = 0;
  params->selection_only = settings.selection_only;
  params->supports_alpha_blend = settings.supports_alpha_blend;
  params->should_print_backgrounds = settings.should_print_backgrounds;
  params->title = settings.title;
  params->url = settings.url;
}

// Both ends of a range are included: 2 to 4 followed by 4 to 4 gives 2, 3, 4, 4. A negative start
// counts as 0, and a range that ends before it starts adds nothing.
std::vector<int> ExpandPageRanges(const print::PageRanges& ranges) {
  std::vector<int> pages;
  for (const print::PageRange& range : ranges) {
    // The size is tested before each page is added, so the list stops growing at kMaxPageNumber +
    // 1 entries however wide the ranges are.
    for (int page = std::max(range.from, 0);
         page <= range.to && pages.size() <= size_t(print::kMaxPageNumber);
         ++page) {
      pages.push_back(page);
    }
  }
  return pages;
}

namespace {

// The queue of the process, or one of the filter's own where there is no
// browser process, as in tests.
std::shared_ptr<PrintQueriesQueue> GetQueue() {
  if (BrowserProcess* process = BrowserProcess::Get())
    return process->GetPrintJobManager()->queue();
  return std::make_shared<PrintQueriesQueue>();
}

// Our renderers' requests carry no view: the page is known by its process.
constexpr int kNoRenderViewId = 0;

// A missing key and a value that is not an integer both give -1, which the caller treats like any
// other negative id: as absent.
int ReadInt(const base::Value& dictionary, const char* key) {
  const auto found = dictionary.find(key);
  return found != dictionary.end() && found->is_number_integer()
             ? found->get<int>()
             : -1;
}

}  // namespace

// The filter shares ownership of the queue, so the queue is still there for the destructor
// whatever other owners have done.
PrintingMessageFilter::PrintingMessageFilter(int render_process_id)
    : render_process_id_(render_process_id), queue_(GetQueue()) {}

PrintingMessageFilter::~PrintingMessageFilter() {
  SharedSections::Get().RemoveAll(render_process_id_);
  // Each waiting renderer is answered once, here; the queries' callbacks that
  // stopping their workers runs then find nothing left to answer.
  std::map<int, Pending> pending = std::move(pending_);
  // A moved-from map need not be empty, and the callbacks that run below look their request up in
  // pending_, so it is cleared explicitly.
  pending_.clear();
  for (auto& [request, waiting] : pending) {
    waiting.fail();
    waiting.query->StopWorker();
  }
  // Nothing of the renderer's is left to take what it queued.
  for (const auto& query : queue_->RemovePrinterQueries(render_process_id_))
    query->StopWorker();
}

bool PrintingMessageFilter::OnMessageReceived(const ipc::Message& message) {
  return PrintHostMsg_DuplicateSection::Dispatch(
             message, std::bind_front(
                          &PrintingMessageFilter::OnDuplicateSection, this)) ||
         PrintHostMsg_GetDefaultPrintSettings::Dispatch(
             message,
             std::bind_front(&PrintingMessageFilter::OnGetDefaultPrintSettings,
                             this)) ||
         PrintHostMsg_ScriptedPrint::Dispatch(
             message,
             std::bind_front(&PrintingMessageFilter::OnScriptedPrint, this)) ||
         PrintHostMsg_UpdatePrintSettings::Dispatch(
             message, std::bind_front(
                          &PrintingMessageFilter::OnUpdatePrintSettings, this));
}

void PrintingMessageFilter::OnDuplicateSection(
    std::string bytes, const PrintHostMsg_DuplicateSection::Reply& reply) {
  // A refused section gets its reply too, with the handle 0.
  reply(SharedSections::Get().Add(render_process_id_, std::move(bytes)));
}

int PrintingMessageFilter::Track(std::shared_ptr<PrinterQuery> query,
                                 std::function<void()> fail) {
  // Numbers go up from 1 and are not reused when a request ends, so a late callback cannot take
  // out another request's entry.
  const int request = ++last_request_;
  pending_[request] = {std::move(query), std::move(fail)};
  return request;
}

// Removing the entry is what keeps a request to one answer: the first caller gets the query, and a
// later one with the same number gets null and must not reply. The stored `fail` goes with the
// entry.
std::shared_ptr<PrinterQuery> PrintingMessageFilter::Untrack(int request) {
  const auto found = pending_.find(request);
  if (found == pending_.end()) return nullptr;
  std::shared_ptr<PrinterQuery> query = std::move(found->second.query);
  pending_.erase(found);
  return query;
}

// A queued query keeps its worker, so that a later message with its cookie can carry on with it.
// If StopWorker itself ran the callback that led here, the query's worker and callback are already
// gone and stopping it again does nothing.
void PrintingMessageFilter::QueueOrStop(
    const std::shared_ptr<PrinterQuery>& query, bool usable) {
  if (usable) {
    queue_->QueuePrinterQuery(query, render_process_id_);
  } else {
    query->StopWorker();
  }
}

void PrintingMessageFilter::OnGetDefaultPrintSettings(
    const PrintHostMsg_GetDefaultPrintSettings::Reply& reply) {
  // Only queries with a cookie are queued, so this always makes a new one.
  std::shared_ptr<PrinterQuery> query =
      queue_->PopPrinterQuery(0, render_process_id_);
  if (!query)
    query = queue_->CreatePrinterQuery(render_process_id_, kNoRenderViewId);
  // Tracked before the query is started, so that the entry is in place whenever the callback looks
  // for it.
  const int request = Track(query, [reply] { reply(PrintParams()); });
  query->GetSettings(
      PrinterQuery::GetSettingsAskParam::DEFAULTS, 0, false, kDefaultMargins,
      weak_factory_.Bind(&PrintingMessageFilter::OnGetDefaultPrintSettingsReply,
                         request, reply));
}

void PrintingMessageFilter::OnGetDefaultPrintSettingsReply(
    int request, const PrintHostMsg_GetDefaultPrintSettings::Reply& reply) {
  const std::shared_ptr<PrinterQuery> query = Untrack(request);
  if (!query) return;
  PrintParams params;
  // Any result but OK leaves `params` as constructed, the same answer that `fail` would give.
  if (query->last_status() == print::PrintingContext::OK) {
    FillPrintParams(query->settings(), &params);
    params.document_cookie = query->cookie();
  }
  reply(params);
  // A FAILED query has cookie 0, so its worker is stopped. The cookie queued here is the one the
  // renderer sends back in its next request to find this query again.
  QueueOrStop(query, query->cookie() && query->settings().dpi);
}

void PrintingMessageFilter::OnScriptedPrint(
    ScriptedPrintParams params,
    const PrintHostMsg_ScriptedPrint::Reply& reply) {
  // A query found under the cookie is used again with the worker it has. When it succeeds
  // GetSettingsDone renews its cookie, so the one the renderer sent is spent and the one in the
  // reply takes its place.
  std::shared_ptr<PrinterQuery> query =
      queue_->PopPrinterQuery(params.cookie, render_process_id_);
  if (!query)
    query = queue_->CreatePrinterQuery(render_process_id_, kNoRenderViewId);
  const int request = Track(query, [reply] { reply(PrintPagesParams()); });
  query->GetSettings(
      PrinterQuery::GetSettingsAskParam::ASK_USER, params.expected_pages_count,
      params.has_selection, params.margin_type,
      weak_factory_.Bind(&PrintingMessageFilter::OnScriptedPrintReply, request,
                         reply));
}

void PrintingMessageFilter::OnScriptedPrintReply(
    int request, const PrintHostMsg_ScriptedPrint::Reply& reply) {
  const std::shared_ptr<PrinterQuery> query = Untrack(request);
  if (!query) return;
  PrintPagesParams params;
  // Settings without a dpi are treated like a failure: the answer keeps its reset values and an
  // empty page list.
  if (query->last_status() == print::PrintingContext::OK &&
      query->settings().dpi) {
    FillPrintParams(query->settings(), &params.params);
    params.params.document_cookie = query->cookie();
    params.pages = ExpandPageRanges(query->settings().ranges);
  }
  reply(params);
  // Judged by the answer just sent and not by the query: after a CANCEL the query has a new
  // cookie, but the renderer was not told of it.
  QueueOrStop(query, params.params.dpi && params.params.document_cookie);
}

void PrintingMessageFilter::OnUpdatePrintSettings(
    int document_cookie, base::Value job_settings,
    const PrintHostMsg_UpdatePrintSettings::Reply& reply) {
  std::shared_ptr<PrinterQuery> query =
      queue_->PopPrinterQuery(document_cookie, render_process_id_);
  if (!query) {
    // The ids of the page that asked for the preview, used only when no queued query matches. They
    // count only as a pair: a host id of 7 with no routing id becomes -1 and -1.
    int host_id = -1, routing_id = -1;
    if (job_settings.is_object()) {
      host_id = ReadInt(job_settings, "previewInitiatorHostId");
      routing_id = ReadInt(job_settings, "previewInitiatorRoutingId");
      if (host_id < 0 || routing_id < 0) host_id = routing_id = -1;
    }
    query = queue_->CreatePrinterQuery(host_id, routing_id);
  }
  const int request =
      Track(query, [reply] { reply(UpdatePrintSettingsReply()); });
  // This moves job_settings away, so the ids above have to be read before it.
  query->SetSettings(
      std::move(job_settings),
      weak_factory_.Bind(&PrintingMessageFilter::OnUpdatePrintSettingsReply,
                         request, reply));
}

void PrintingMessageFilter::OnUpdatePrintSettingsReply(
    int request, const PrintHostMsg_UpdatePrintSettings::Reply& reply) {
  const std::shared_ptr<PrinterQuery> query = Untrack(request);
  if (!query) return;
  UpdatePrintSettingsReply answer;
  if (query->last_status() == print::PrintingContext::OK) {
    FillPrintParams(query->settings(), &answer.settings.params);
    answer.settings.params.document_cookie = query->cookie();
    answer.settings.pages = ExpandPageRanges(query->settings().ranges);
  }
  // Both a cancelled and a failed request are answered without settings; this flag is what tells
  // them apart.
  answer.canceled = query->last_status() == print::PrintingContext::CANCEL;
  reply(answer);
  QueueOrStop(query, query->cookie() && query->settings().dpi);
}

}  // namespace printing
