// One frame of the page laid out for printing at one job's settings: the
// settings turned as the frame's @page rules ask, and, once ready, the frame's
// document printed at that page setup. The engine prints only the page's main
// frame, so a child frame's document, or a selection, is printed from a copy in
// a view of its own that runs no script. Made for one job (or one page count)
// by the print helper, which owns it; renderer main thread.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/document_printer.h"
#include "platform/engine/renderer/render_frame.h"
#include "platform/print/printable_frame.h"
#include "services/printing/print_messages.h"
#include "ulvo/renderer/printing/page_layout.h"

namespace printing {

class PrepareFrameAndViewForPrint {
 public:
  PrepareFrameAndViewForPrint(engine::DocumentPrinter& printer,
                              const PrintParams& settings,
                              const engine::RenderFrame& frame,
                              bool ignore_css_margins);
  PrepareFrameAndViewForPrint(const PrepareFrameAndViewForPrint&) = delete;
  // A document still to come is dropped, and `ready` never runs.
  ~PrepareFrameAndViewForPrint();

  // Has the document printed; `ready` runs once, later, even when that
  // failed. With `earlier` made for the same document, its document is taken
  // rather than printed again.
  void CopySelectionIfNeeded(base::Closure ready,
                             PrepareFrameAndViewForPrint* earlier = nullptr);
  // Until `ready` has run.
  bool IsLoadingSelection() const { return waiting_; }

  // The number of pages once ready; 0 if the document could not be printed.
  int StartPrinting();
  void FinishPrinting();

  // None once the frame has left the page.
  std::optional<engine::RenderFrame> frame() const;
  // The settings as the frame's rules turn them, which every page starts from.
  const PrintParams& settings() const { return settings_; }
  const CssPageRules* rules() const { return rules_ ? &*rules_ : nullptr; }
  bool ignore_css_margins() const { return ignore_css_margins_; }
  // While printing.
  const print::PrintableFrame* printable() const {
    return printing_ ? printable_.get() : nullptr;
  }

 private:
  void OnReady(const std::string& error);
  bool IsSameDocument(const PrepareFrameAndViewForPrint& other) const;

  engine::DocumentPrinter& printer_;
  std::optional<engine::RenderFrame> frame_;
  std::optional<CssPageRules> rules_;
  PrintParams settings_;
  const bool ignore_css_margins_;
  // What is printed: the page setup, and the document when it is no
  // document of the page's view.
  print::PageSetup setup_;
  bool copied_ = false;
  std::string html_;
  std::string base_url_;
  bool print_backgrounds_ = false;

  base::Closure ready_;
  bool waiting_ = false;
  bool printing_ = false;
  std::unique_ptr<print::PrintableFrame> printable_;
  base::WeakPtrFactory<PrepareFrameAndViewForPrint> weak_factory_{this};
};

}  // namespace printing
