#include "services/printing/printing_message_filter.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/print/job_settings.h"
#include "services/printing/printer_query.h"
#include "services/printing/shared_sections.h"

namespace printing {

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
  params->document_cookie = 0;
  params->selection_only = settings.selection_only;
  params->supports_alpha_blend = settings.supports_alpha_blend;
  params->should_print_backgrounds = settings.should_print_backgrounds;
  params->title = settings.title;
  params->url = settings.url;
}

std::vector<int> ExpandPageRanges(const print::PageRanges& ranges) {
  std::vector<int> pages;
  for (const print::PageRange& range : ranges) {
    for (int page = std::max(range.from, 0);
         page <= range.to && pages.size() <= size_t(print::kMaxPageNumber);
         ++page) {
      pages.push_back(page);
    }
  }
  return pages;
}

PrintingMessageFilter::PrintingMessageFilter(int render_process_id)
    : render_process_id_(render_process_id) {}

PrintingMessageFilter::~PrintingMessageFilter() {
  SharedSections::Get().RemoveAll(render_process_id_);
}

bool PrintingMessageFilter::OnMessageReceived(const ipc::Message& message) {
  return PrintHostMsg_DuplicateSection::Dispatch(
             message, std::bind_front(
                          &PrintingMessageFilter::OnDuplicateSection, this)) ||
         PrintHostMsg_UpdatePrintSettings::Dispatch(
             message, std::bind_front(
                          &PrintingMessageFilter::OnUpdatePrintSettings, this));
}

void PrintingMessageFilter::OnDuplicateSection(
    std::string bytes, PrintHostMsg_DuplicateSection::Reply reply) {
  reply(SharedSections::Get().Add(render_process_id_, std::move(bytes)));
}

void PrintingMessageFilter::OnUpdatePrintSettings(
    int document_cookie, base::Value job_settings,
    PrintHostMsg_UpdatePrintSettings::Reply reply) {
  UpdatePrintSettingsReply answer;
  std::string error;
  if (auto settings = print::ReadJobSettings(job_settings, &error)) {
    FillPrintParams(*settings, &answer.settings.params);
    answer.settings.params.document_cookie = NewDocumentCookie();
    answer.settings.pages = ExpandPageRanges(settings->ranges);
  } else {
    LOG(ERROR) << "Invalid print settings: " << error;
  }
  reply(answer);
}

}  // namespace printing
