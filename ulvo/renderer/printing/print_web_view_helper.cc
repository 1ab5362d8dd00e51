#include "ulvo/renderer/printing/print_web_view_helper.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/base/task_runner.h"
#include "platform/print/pdf_document_writer.h"
#include "platform/print/printable_frame.h"
#include "ulvo/renderer/printing/css_page_layout.js.h"
#include "ulvo/renderer/printing/selection_copy.js.h"

namespace printing {
namespace {

// The engine leaves @page rules out of printing, so their size and margins for
// the first page become those of the whole document here. Margins that the
// settings ask to ignore stay those of the settings.
void ApplyCssPageRules(const engine::ScriptContext& context,
                       bool ignore_css_margins, print::PageSetup& setup) {
  const auto answer =
      context.Evaluate(embedded::kCssPageLayoutJs, "vantorin:print-layout");
  const auto* text = answer ? std::get_if<std::u16string>(&*answer) : nullptr;
  if (!text) return;
  const auto layout =
      base::Value::parse(base::Utf16ToUtf8(*text), nullptr, false);
  if (!layout.is_object()) return;
  const auto number = [](const base::Value& value, const char* key) {
    const auto found = value.find(key);
    return found != value.end() && found->is_number() ? found->get<double>()
                                                      : -1;
  };
  const double width = number(layout, "width");
  const double height = number(layout, "height");
  if (width > 0 && height > 0) {
    // A size of the rule's own is already turned as it wants.
    setup.paper = {width, height};
    setup.landscape = false;
  } else if (layout.value("landscape", false)) {
    // The paper comes turned as the settings ask already.
    setup.landscape = setup.paper.width < setup.paper.height;
  }
  if (ignore_css_margins) return;
  const auto margins = layout.find("margins");
  if (margins == layout.end() || !margins->is_object()) return;
  for (const auto& [side, field] :
       {std::pair{"top", &print::PageSetup::margin_top},
        {"right", &print::PageSetup::margin_right},
        {"bottom", &print::PageSetup::margin_bottom},
        {"left", &print::PageSetup::margin_left}}) {
    const double margin = number(*margins, side);
    if (margin >= 0) setup.*field = margin;
  }
}

// The selection as a document of its own, and its base address; nothing when
// nothing is selected, and then the whole page is printed.
std::pair<std::string, std::string> CopySelection(
    const engine::ScriptContext& context) {
  const auto answer =
      context.Evaluate(embedded::kSelectionCopyJs, "vantorin:print-selection");
  const auto* text = answer ? std::get_if<std::u16string>(&*answer) : nullptr;
  if (!text) return {};
  const auto copy =
      base::Value::parse(base::Utf16ToUtf8(*text), nullptr, false);
  if (!copy.is_object()) return {};
  return {copy.value("html", ""), copy.value("baseURI", "")};
}

// Settings that a page can be laid out with.
bool IsPrintParamsValid(const PrintParams& params) {
  return !params.content_size.IsEmpty() && !params.page_size.IsEmpty() &&
         !params.printable_area.IsEmpty() && params.document_cookie != 0 &&
         params.desired_dpi != 0 && params.max_shrink != 0 &&
         params.min_shrink != 0 && params.dpi > 1.0 && params.margin_top >= 0 &&
         params.margin_left >= 0;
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
  PrintMsg_PrintPreview::Dispatch(
      message, std::bind_front(&PrintWebViewHelper::OnPrintPreview, this));
}

void PrintWebViewHelper::OnPrintPreview(base::Value settings) {
  waiting_.push_back(std::move(settings));
  if (!busy_) StartNext();
}

void PrintWebViewHelper::StartNext() {
  if (waiting_.empty()) return;
  busy_ = true;
  const base::Value settings = std::move(waiting_.front());
  waiting_.pop_front();
  const auto id =
      settings.is_object() ? settings.find("requestID") : settings.end();
  request_id_ =
      id != settings.end() && id->is_number_integer() ? id->get<int>() : 0;
  print_pages_params_ = {};

  const auto reply =
      PrintHostMsg_UpdatePrintSettings::Call(view_.channel(), 0, settings);
  if (!reply || reply->canceled || !IsPrintParamsValid(reply->settings.params))
    return DidFinishPrinting(false);
  print_pages_params_ = reply->settings;

  PrintParams& params = print_pages_params_.params;
  params.preview_request_id = request_id_;
  // Device units to points.
  const double points = 72 / params.dpi;
  const double width = params.page_size.width * points;
  const double height = params.page_size.height * points;
  const double top = params.margin_top * points;
  const double left = params.margin_left * points;
  print::PageSetup setup = {
      .paper = {width, height},
      .margin_top = top,
      .margin_right = width - left - params.content_size.width * points,
      .margin_bottom = height - top - params.content_size.height * points,
      .margin_left = left};
  const auto margins_type = settings.find("marginsType");
  const bool ignore_css_margins = margins_type != settings.end() &&
                                  margins_type->is_number_integer() &&
                                  margins_type->get<int>() != 0;
  ApplyCssPageRules(view_.GetScriptContext(), ignore_css_margins, setup);
  const auto [html, base_url] = params.selection_only
                                    ? CopySelection(view_.GetScriptContext())
                                    : std::pair<std::string, std::string>();
  print::PrintableFrame::Prepare(
      setup,
      document_printer_.Maker(params.should_print_backgrounds, html, base_url),
      weak_factory_.Bind(&PrintWebViewHelper::OnFramePrepared));
}

void PrintWebViewHelper::OnFramePrepared(
    std::unique_ptr<print::PrintableFrame> frame, std::string error) {
  if (!frame) {
    LOG(ERROR) << "Printing the page failed: " << error;
    return DidFinishPrinting(false);
  }
  const int total = frame->page_count();
  // Sorted and unique; pages that the document lacks are dropped, and a list
  // of those alone prints nothing rather than everything.
  std::vector<int> pages = print_pages_params_.pages;
  const bool asked = !pages.empty();
  std::erase_if(pages, [total](int page) { return page < 0 || page >= total; });
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  if (asked && pages.empty()) {
    LOG(ERROR) << "None of the asked pages exists";
    return DidFinishPrinting(false);
  }
  if (!asked) {
    for (int page = 0; page < total; ++page) pages.push_back(page);
  }

  // All the pages in their order are the frame's document as it is, which
  // costs nothing to draw again.
  std::string pdf;
  if (int(pages.size()) == total) {
    pdf = frame->pdf();
  } else {
    print::PdfDocumentWriter document;
    for (const int page : pages) {
      if (!frame->RenderPageTo(page, document)) {
        LOG(ERROR) << "Page " << page + 1 << " could not be drawn";
        return DidFinishPrinting(false);
      }
    }
    pdf = document.Finish();
  }
  if (pdf.empty()) return DidFinishPrinting(false);
  // One too large for the channel is refused, and then the request fails.
  const uint32_t size = pdf.size();
  const auto handle =
      PrintHostMsg_DuplicateSection::Call(view_.channel(), std::move(pdf));
  if (!handle || !*handle) return DidFinishPrinting(false);
  MetafileReadyForPrintingParams ready = {
      .metafile_data_handle = *handle,
      .data_size = size,
      .document_cookie = print_pages_params_.params.document_cookie,
      .expected_pages_count = total,
      .modifiable = true,
      .preview_request_id = request_id_};
  DidFinishPrinting(view_.channel().Send(
      PrintHostMsg_MetafileReadyForPrinting::Create(ready)));
}

void PrintWebViewHelper::DidFinishPrinting(bool ok) {
  if (!ok) {
    LOG(ERROR) << "PREVIEW FAILED.";
    view_.channel().Send(PrintHostMsg_PrintPreviewFailed::Create(
        print_pages_params_.params.document_cookie, request_id_));
  }
  print_pages_params_ = {};
  busy_ = false;
  // After the answer, and not inside whatever called us.
  base::TaskRunner::Current()->PostTask(
      weak_factory_.Bind(&PrintWebViewHelper::StartNext));
}

}  // namespace printing
