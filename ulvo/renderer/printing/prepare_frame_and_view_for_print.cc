#include "ulvo/renderer/printing/prepare_frame_and_view_for_print.h"

#include <cmath>
#include <utility>

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/base/value.h"
#include "platform/print/units.h"
#include "ulvo/renderer/printing/css_page_layout.js.h"
#include "ulvo/renderer/printing/frame_document.js.h"
#include "ulvo/renderer/printing/selection_copy.js.h"

namespace printing {
namespace {

// The script's JSON answer, or null.
base::Value EvaluateJson(const engine::ScriptContext& context,
                         const char* source, const char* url) {
  const auto answer = context.Evaluate(source, url);
  const auto* text = answer ? std::get_if<std::u16string>(&*answer) : nullptr;
  if (!text) return nullptr;
  return base::Value::parse(base::Utf16ToUtf8(*text), nullptr, false);
}

// Points as the script reads them, in whole CSS pixels.
std::optional<double> Pixels(const base::Value& value, const char* key) {
  const auto found = value.find(key);
  if (found == value.end() || !found->is_number()) return std::nullopt;
  const double pixels = print::ConvertUnitDouble(
      found->get<double>(), print::kPointsPerInch, print::kPixelsPerInch);
  if (!(pixels >= 0 && pixels < 1e6)) return std::nullopt;
  return pixels;
}

// The engine leaves @page rules out of printing; they are read from the
// document's style sheets instead.
CssPageRules ReadCssPageRules(const engine::ScriptContext& context) {
  const base::Value layout = EvaluateJson(context, embedded::kCssPageLayoutJs,
                                          "vantorin:print-layout");
  CssPageRules rules;
  if (!layout.is_object()) return rules;
  rules.width = Pixels(layout, "width");
  rules.height = Pixels(layout, "height");
  if (!rules.width || !rules.height || !*rules.width || !*rules.height)
    rules.width = rules.height = std::nullopt;
  const auto landscape = layout.find("landscape");
  if (landscape != layout.end() && landscape->is_boolean())
    rules.landscape = landscape->get<bool>();
  const auto margins = layout.find("margins");
  if (margins != layout.end() && margins->is_object()) {
    rules.margin_top = Pixels(*margins, "top");
    rules.margin_right = Pixels(*margins, "right");
    rules.margin_bottom = Pixels(*margins, "bottom");
    rules.margin_left = Pixels(*margins, "left");
  }
  return rules;
}

}  // namespace

PrepareFrameAndViewForPrint::PrepareFrameAndViewForPrint(
    engine::DocumentPrinter& printer, const PrintParams& settings,
    const engine::RenderFrame& frame, bool ignore_css_margins)
    : printer_(printer),
      frame_(frame),
      settings_(settings),
      ignore_css_margins_(ignore_css_margins),
      print_backgrounds_(settings.should_print_backgrounds) {
  const auto context = frame.GetScriptContext();
  if (!context) {
    frame_.reset();
    return;
  }
  rules_ = ReadCssPageRules(*context);
  const bool fit_to_page = ignore_css_margins &&
                           settings.print_scaling_option == kFitToPrintableArea;
  settings_ = CalculatePageParamsForCss(
      &*rules_, 0, settings, ignore_css_margins, fit_to_page, nullptr);
  // The first page's layout is that of the whole document, which the engine
  // prints at one page setup; in points, unrounded.
  const auto points = [this](int dots) {
    return print::ConvertUnitDouble(dots, settings_.dpi, print::kPointsPerInch);
  };
  const base::Size& page = settings_.page_size;
  const base::Size& content = settings_.content_size;
  setup_ = {.paper = {points(page.width), points(page.height)},
            .margin_top = points(settings_.margin_top),
            .margin_right =
                points(page.width - content.width - settings_.margin_left),
            .margin_bottom =
                points(page.height - content.height - settings_.margin_top),
            .margin_left = points(settings_.margin_left)};

  base::Value copy;
  if (settings.selection_only) {
    copy = EvaluateJson(*context, embedded::kSelectionCopyJs,
                        "vantorin:print-selection");
  }
  if (!copy.is_object() && !frame.IsMainFrame()) {
    copy = EvaluateJson(*context, embedded::kFrameDocumentJs,
                        "vantorin:print-frame");
  }
  if (copy.is_object()) {
    copied_ = true;
    html_ = copy.value("html", "");
    base_url_ = copy.value("baseURI", "");
  }
}

PrepareFrameAndViewForPrint::~PrepareFrameAndViewForPrint() {
  FinishPrinting();
}

void PrepareFrameAndViewForPrint::CopySelectionIfNeeded(
    base::Closure ready, PrepareFrameAndViewForPrint* earlier) {
  ready_ = std::move(ready);
  waiting_ = true;
  if (earlier && earlier->printable_ && IsSameDocument(*earlier)) {
    // What the engine printed for the other is what it would print now.
    printable_ = std::move(earlier->printable_);
    base::TaskRunner::Current()->PostTask(
        weak_factory_.Bind(&PrepareFrameAndViewForPrint::OnReady, ""));
    return;
  }
  if (!frame_ || (copied_ && html_.empty())) {
    // Answered later all the same, as a document would be.
    base::TaskRunner::Current()->PostTask(weak_factory_.Bind(
        &PrepareFrameAndViewForPrint::OnReady, "The frame is gone"));
    return;
  }
  print::PrintableFrame::Prepare(
      setup_, printer_.Maker(print_backgrounds_, html_, base_url_),
      [weak = weak_factory_.GetWeakPtr()](
          std::unique_ptr<print::PrintableFrame> printable, std::string error) {
        if (!weak) return;
        weak->printable_ = std::move(printable);
        // Even when the engine answers at once, the caller hears later.
        base::TaskRunner::Current()->PostTask(weak->weak_factory_.Bind(
            &PrepareFrameAndViewForPrint::OnReady, std::move(error)));
      });
}

void PrepareFrameAndViewForPrint::OnReady(const std::string& error) {
  if (!printable_ && !error.empty())
    LOG(ERROR) << "The page could not be laid out for printing: " << error;
  waiting_ = false;
  if (const base::Closure ready = std::exchange(ready_, nullptr)) ready();
}

bool PrepareFrameAndViewForPrint::IsSameDocument(
    const PrepareFrameAndViewForPrint& other) const {
  const auto& a = setup_;
  const auto& b = other.setup_;
  return a.paper.width == b.paper.width && a.paper.height == b.paper.height &&
         a.landscape == b.landscape && a.margin_top == b.margin_top &&
         a.margin_right == b.margin_right &&
         a.margin_bottom == b.margin_bottom && a.margin_left == b.margin_left &&
         print_backgrounds_ == other.print_backgrounds_ &&
         copied_ == other.copied_ && html_ == other.html_ &&
         base_url_ == other.base_url_;
}

int PrepareFrameAndViewForPrint::StartPrinting() {
  printing_ = printable_ != nullptr;
  return printing_ ? printable_->page_count() : 0;
}

void PrepareFrameAndViewForPrint::FinishPrinting() {
  printing_ = false;
  ready_ = nullptr;
  waiting_ = false;
  weak_factory_.InvalidateWeakPtrs();
}

std::optional<engine::RenderFrame> PrepareFrameAndViewForPrint::frame() const {
  if (frame_ && frame_->GetScriptContext()) return frame_;
  return std::nullopt;
}

}  // namespace printing
