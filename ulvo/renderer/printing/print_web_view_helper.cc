#include "ulvo/renderer/printing/print_web_view_helper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/logging.h"
#include "platform/base/task_runner.h"
#include "platform/print/pdf_document_writer.h"
#include "platform/print/printable_frame.h"
#include "platform/print/units.h"
#include "ulvo/renderer/printing/has_selection.js.h"

namespace printing {
namespace {

// Settings that a page can be laid out with.
bool IsPrintParamsValid(const PrintParams& params) {
  return !params.content_size.IsEmpty() && !params.page_size.IsEmpty() &&
         !params.printable_area.IsEmpty() && params.document_cookie != 0 &&
         params.desired_dpi != 0 && params.max_shrink != 0 &&
         params.min_shrink != 0 && params.dpi > 1.0 && params.margin_top >= 0 &&
         params.margin_left >= 0;
}

bool HasSelection(const engine::RenderFrame& frame) {
  const auto context = frame.GetScriptContext();
  const auto answer =
      context ? context->Evaluate(embedded::kHasSelectionJs, "vantorin:print")
              : std::nullopt;
  return answer && std::holds_alternative<bool>(*answer) &&
         std::get<bool>(*answer);
}

}  // namespace

PrintWebViewHelper::PrintWebViewHelper(engine::RenderView& view)
    : view_(view), document_printer_(view) {
  view_.observers().AddObserver(this);
}

PrintWebViewHelper::~PrintWebViewHelper() {
  view_.observers().RemoveObserver(this);
}

void PrintWebViewHelper::OnMessageReceived(const ipc::Message& message) {
  PrintMsg_PrintPages::Dispatch(
      message, std::bind_front(&PrintWebViewHelper::OnPrintPages, this)) ||
      PrintMsg_PrintingDone::Dispatch(
          message,
          std::bind_front(&PrintWebViewHelper::OnPrintingDone, this)) ||
      PrintMsg_PrintPreview::Dispatch(
          message, std::bind_front(&PrintWebViewHelper::OnPrintPreview, this));
}

void PrintWebViewHelper::OnPrintPages(bool silent, bool print_background) {
  if (const auto frame = GetPrintFrame())
    Print(*frame, silent, print_background);
}

void PrintWebViewHelper::PrintPage(const engine::RenderFrame& frame) {
  // Whether the user asked does not matter, nor how often a page asks.
  Print(frame, /*silent=*/false, /*print_background=*/false);
}

std::optional<engine::RenderFrame> PrintWebViewHelper::GetPrintFrame() {
  auto focused = view_.GetFocusedFrame();
  if (focused && HasSelection(*focused)) return focused;
  return view_.GetMainFrame();
}

bool PrintWebViewHelper::IsPrinting() const {
  return prepared_frame_ || preview_;
}

void PrintWebViewHelper::Print(const engine::RenderFrame& frame, bool silent,
                               bool print_background) {
  // One job at a time.
  if (IsPrinting()) return;

  // The page count, at the printer's default settings.
  const auto defaults =
      PrintHostMsg_GetDefaultPrintSettings::Call(view_.channel());
  print_pages_params_ = std::make_unique<PrintPagesParams>();
  print_pages_params_->params = defaults.value_or(PrintParams());
  const bool valid = defaults && IsPrintParamsValid(*defaults);
  ignore_css_margins_ = false;
  print_pages_params_->params.print_scaling_option = kFitToPrintableArea;
  known_cookie_ = print_pages_params_->params.document_cookie;
  if (!valid) {
    notify_browser_of_failure_ = false;
    view_.channel().Send(
        PrintHostMsg_ShowInvalidPrinterSettingsError::Create());
    return DidFinishPrinting(FAIL_PRINT_INIT);
  }
  job_ = PrinterJob{frame, silent, print_background};
  // With the backgrounds as they will be printed, so that the document made
  // for counting can be printed when the settings stay as they are.
  PrintParams counting = print_pages_params_->params;
  counting.should_print_backgrounds = print_background;
  prepared_frame_ = std::make_unique<PrepareFrameAndViewForPrint>(
      document_printer_, counting, frame, ignore_css_margins_);
  prepared_frame_->CopySelectionIfNeeded(
      weak_factory_.Bind(&PrintWebViewHelper::OnFrameCounted));
}

void PrintWebViewHelper::OnFrameCounted() {
  const int page_count = prepared_frame_->StartPrinting();
  if (!page_count) return DidFinishPrinting(FAIL_PRINT);

  if (!job_->silent) {
    ScriptedPrintParams params = {
        .cookie = print_pages_params_->params.document_cookie,
        .expected_pages_count = page_count,
        .has_selection = HasSelection(job_->frame),
        .margin_type = kDefaultMargins};
    const int scaling = print_pages_params_->params.print_scaling_option;
    print_pages_params_.reset();
    // The main process answers once the user has chosen in its dialog.
    auto reply = PrintHostMsg_ScriptedPrint::Call(view_.channel(), params);
    if (!reply || !reply->params.dpi || !reply->params.document_cookie) {
      // Cancelled: no failure.
      return DidFinishPrinting(OK);
    }
    reply->params.print_scaling_option = scaling;
    print_pages_params_ = std::make_unique<PrintPagesParams>(std::move(*reply));
    known_cookie_ = print_pages_params_->params.document_cookie;
  }
  print_pages_params_->params.should_print_backgrounds = job_->print_background;

  // RenderPagesForPrint.
  const auto frame = prepared_frame_->frame();
  if (!frame) {
    LOG(ERROR) << "RenderPagesForPrint failed";
    return DidFinishPrinting(FAIL_PRINT);
  }
  auto counted = std::move(prepared_frame_);
  prepared_frame_ = std::make_unique<PrepareFrameAndViewForPrint>(
      document_printer_, print_pages_params_->params, *frame,
      ignore_css_margins_);
  prepared_frame_->CopySelectionIfNeeded(
      weak_factory_.Bind(&PrintWebViewHelper::OnFramePreparedForPrintPages),
      counted.get());
}

void PrintWebViewHelper::OnFramePreparedForPrintPages() {
  PrintPages();
  prepared_frame_.reset();
  job_.reset();
  StartNextPreview();
}

void PrintWebViewHelper::PrintPages() {
  if (!prepared_frame_) return;
  const int page_count = prepared_frame_->StartPrinting();
  if (!page_count) {
    LOG(ERROR) << "Can't print 0 pages.";
    return DidFinishPrinting(FAIL_PRINT);
  }
  view_.channel().Send(PrintHostMsg_DidGetPrintedPagesCount::Create(
      print_pages_params_->params.document_cookie, page_count));
  if (!PrintPagesToPdfMetafile(page_count)) {
    LOG(ERROR) << "Printing failed.";
    return DidFinishPrinting(FAIL_PRINT);
  }
  // The settings stay until the main process's verdict.
}

bool PrintWebViewHelper::PrintPagesToPdfMetafile(int page_count) {
  const PrintPagesParams& params = *print_pages_params_;
  // In the order asked, duplicates too; pages the document lacks are left out.
  std::vector<int> pages;
  if (params.pages.empty()) {
    for (int page = 0; page < page_count; ++page) pages.push_back(page);
  } else {
    for (const int page : params.pages) {
      if (page >= 0 && page < page_count) pages.push_back(page);
    }
  }
  if (pages.empty()) return false;

  print::PdfDocumentWriter document;
  struct Printed {
    int page_number;
    base::Size page_size;
    base::Rect content_area;
  };
  std::vector<Printed> printed;
  for (const int page : pages) {
    Printed& record = printed.emplace_back(Printed{page, {}, {}});
    if (!PrintPageInternal(*prepared_frame_, page, document, &record.page_size,
                           &record.content_area))
      return false;
  }
  // Printing ends on the frame before the document is finished.
  prepared_frame_.reset();
  std::string bytes = document.Finish();
  if (bytes.empty()) return false;
  const uint32_t size = bytes.size();
  const SectionHandle handle = CopyMetafileDataToSharedMem(bytes);
  if (!handle) return false;

  DidPrintPageParams page_params = {
      .metafile_data_handle = handle,
      .data_size = size,
      .document_cookie = params.params.document_cookie,
      .page_size = params.params.page_size,
      .content_area = params.params.printable_area};
  for (const Printed& record : printed) {
    page_params.page_number = record.page_number;
    page_params.page_size = record.page_size;
    page_params.content_area = record.content_area;
    view_.channel().Send(PrintHostMsg_DidPrintPage::Create(page_params));
    // The whole document is in the first page's section.
    page_params.metafile_data_handle = 0;
  }
  return true;
}

bool PrintWebViewHelper::PrintPageInternal(
    const PrepareFrameAndViewForPrint& frame, int page_number,
    print::PdfDocumentWriter& document, base::Size* page_size_in_dpi,
    base::Rect* content_area_in_dpi) {
  const PrintParams& settings = frame.settings();
  double css_scale_factor = 1.0;
  const PageLayoutInPoints layout =
      ComputePageLayoutInPoints(frame.rules(), page_number, settings,
                                frame.ignore_css_margins(), &css_scale_factor);
  const base::Size page_size = {
      int(layout.content_width + layout.margin_left + layout.margin_right),
      int(layout.content_height + layout.margin_top + layout.margin_bottom)};
  if (page_size_in_dpi) {
    const auto dots = [&settings](int points) {
      return int(print::ConvertUnitDouble(points, print::kPointsPerInch,
                                          settings.dpi));
    };
    *page_size_in_dpi = {dots(page_size.width), dots(page_size.height)};
    // Edge to edge.
    if (content_area_in_dpi)
      *content_area_in_dpi = {0, 0, page_size_in_dpi->width,
                              page_size_in_dpi->height};
  }
  // The engine laid the document out at the first page's size already, and
  // its pages are drawn as they are.
  const print::PrintableFrame* printable = frame.printable();
  return printable && printable->RenderPageTo(page_number, document);
}

SectionHandle PrintWebViewHelper::CopyMetafileDataToSharedMem(
    const std::string& document) {
  // One too large for the channel is refused.
  return PrintHostMsg_DuplicateSection::Call(view_.channel(), document)
      .value_or(0);
}

void PrintWebViewHelper::OnPrintingDone(bool success) {
  notify_browser_of_failure_ = false;
  if (!success) LOG(ERROR) << "Failure in OnPrintingDone";
  DidFinishPrinting(success ? OK : FAIL_PRINT);
}

void PrintWebViewHelper::DidFinishPrinting(PrintingResult result) {
  if (result == FAIL_PRINT && notify_browser_of_failure_) {
    // The cookie under which the main process keeps the job's query, which
    // it gave last, even while the dialog's answer is awaited.
    const int cookie = print_pages_params_
                           ? print_pages_params_->params.document_cookie
                           : known_cookie_;
    if (cookie)
      view_.channel().Send(PrintHostMsg_PrintingFailed::Create(cookie));
  }
  prepared_frame_.reset();
  job_.reset();
  print_pages_params_.reset();
  notify_browser_of_failure_ = true;
  known_cookie_ = 0;
  StartNextPreview();
}

void PrintWebViewHelper::OnPrintPreview(base::Value settings) {
  const auto id =
      settings.is_object() ? settings.find("requestID") : settings.end();
  const int request_id =
      id != settings.end() && id->is_number_integer() ? id->get<int>() : 0;
  // Never in place of an earlier one, which is answered too.
  waiting_previews_.push_back({std::move(settings), request_id});
  StartNextPreview();
}

void PrintWebViewHelper::StartNextPreview() {
  if (IsPrinting() || waiting_previews_.empty()) return;
  // Each after the answer to the one before, and not inside it.
  preview_.emplace();
  PreviewRequest request = std::move(waiting_previews_.front());
  waiting_previews_.pop_front();
  preview_->request_id = request.request_id;
  base::TaskRunner::Current()->PostTask(weak_factory_.Bind(
      [](PrintWebViewHelper& self, const PreviewRequest& request) {
        const auto frame = self.GetPrintFrame();
        if (!frame || !self.UpdatePrintSettings(request))
          return self.DidFinishPreview(false);
        self.print_ready_document_sent_ = false;
        // PrepareFrameForPreviewDocument. Requests wait in their queue, so
        // none arrives while a frame is being prepared.
        self.preview_->prepared_frame =
            std::make_unique<PrepareFrameAndViewForPrint>(
                self.document_printer_, self.preview_->params.params, *frame,
                self.ignore_css_margins_);
        self.preview_->prepared_frame->CopySelectionIfNeeded(
            self.weak_factory_.Bind(
                &PrintWebViewHelper::OnFramePreparedForPreviewDocument));
      },
      std::move(request)));
}

bool PrintWebViewHelper::UpdatePrintSettings(const PreviewRequest& request) {
  if (!request.settings.is_object() || request.settings.empty()) return false;
  // Every source is HTML: the engine has no paginating plug-ins.
  auto reply = PrintHostMsg_UpdatePrintSettings::Call(view_.channel(), 0,
                                                      request.settings);
  if (!reply || reply->canceled) return false;
  PrintParams& params = reply->settings.params;
  const auto margins_type = request.settings.find("marginsType");
  ignore_css_margins_ =
      margins_type != request.settings.end() &&
      !(margins_type->is_number() && margins_type->get<double>() == 0);
  params.print_scaling_option = kSourceSize;
  preview_->params = std::move(reply->settings);
  return IsPrintParamsValid(preview_->params.params);
}

void PrintWebViewHelper::OnFramePreparedForPreviewDocument() {
  DidFinishPreview(RenderPreviewDocument());
}

bool PrintWebViewHelper::RenderPreviewDocument() {
  PrintPreviewContext& context = *preview_;
  // CreatePreviewDocument.
  context.total_page_count = context.prepared_frame->StartPrinting();
  if (!context.total_page_count) {
    LOG(ERROR) << "CreatePreviewDocument got 0 page count";
    return false;
  }
  const int total = context.total_page_count;
  context.document = std::make_unique<print::PdfDocumentWriter>();
  // Sorted and unique, without pages the document lacks; a list of those
  // alone prints nothing rather than everything.
  const std::vector<int>& asked = context.params.pages;
  std::vector<int>& pages = context.pages_to_render;
  for (const int page : asked) {
    if (page >= 0 && page < total) pages.push_back(page);
  }
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  if (!asked.empty() && pages.empty()) {
    LOG(ERROR) << "None of the asked pages exists";
    return false;
  }
  context.print_ready_page_count = asked.empty() ? total : pages.size();
  // The rest come as draft pages, drawn after the document has been sent.
  const size_t listed = pages.size();
  for (int page = 0; page < total; ++page) {
    if (!std::binary_search(pages.begin(), pages.begin() + listed, page))
      pages.push_back(page);
  }

  // Every page in its order is the prepared frame's own document, which
  // costs nothing to draw again.
  const print::PrintableFrame* printable = context.prepared_frame->printable();
  if (asked.empty() && printable && printable->page_count() == total) {
    std::string bytes = printable->pdf();
    context.prepared_frame->FinishPrinting();
    context.current_page_index = pages.size();
    return FinalizePrintReadyDocument(bytes);
  }

  while (context.current_page_index < pages.size()) {
    const int page = pages[context.current_page_index++];
    // After the document has been sent, into one that is thrown away.
    print::PdfDocumentWriter draft;
    print::PdfDocumentWriter& target =
        print_ready_document_sent_ ? draft : *context.document;
    if (!PrintPageInternal(*context.prepared_frame, page, target, nullptr,
                           nullptr))
      return false;
    if (context.current_page_index == pages.size())
      context.prepared_frame->FinishPrinting();
    if (context.current_page_index == context.print_ready_page_count &&
        !FinalizePrintReadyDocument())
      return false;
  }
  return true;
}

bool PrintWebViewHelper::FinalizePrintReadyDocument() {
  return FinalizePrintReadyDocument(preview_->document->Finish());
}

bool PrintWebViewHelper::FinalizePrintReadyDocument(const std::string& bytes) {
  PrintPreviewContext& context = *preview_;
  if (bytes.empty()) return false;
  const uint32_t size = bytes.size();
  const SectionHandle handle = CopyMetafileDataToSharedMem(bytes);
  if (!handle) {
    LOG(ERROR) << "CopyMetafileDataToSharedMem failed";
    return false;
  }
  const MetafileReadyForPrintingParams ready = {
      .metafile_data_handle = handle,
      .data_size = size,
      .document_cookie = context.params.params.document_cookie,
      .expected_pages_count = context.total_page_count,
      .modifiable = true,
      .preview_request_id = context.request_id};
  print_ready_document_sent_ = true;
  context.answered = true;
  return view_.channel().Send(
      PrintHostMsg_MetafileReadyForPrinting::Create(ready));
}

void PrintWebViewHelper::DidFinishPreview(bool ok) {
  // Every request is answered once, under its own id, whatever went wrong.
  if (!ok && !preview_->answered) {
    LOG(ERROR) << "PREVIEW FAILED.";
    view_.channel().Send(PrintHostMsg_PrintPreviewFailed::Create(
        preview_->params.params.document_cookie, preview_->request_id));
  }
  // Nothing stays laid out for printing, after a failure too.
  preview_.reset();
  notify_browser_of_failure_ = true;
  StartNextPreview();
}

}  // namespace printing
