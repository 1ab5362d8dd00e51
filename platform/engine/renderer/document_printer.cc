#include "platform/engine/renderer/document_printer.h"

#include "platform/engine/internal/engine_messages.h"

namespace engine {

DocumentPrinter::DocumentPrinter(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

DocumentPrinter::~DocumentPrinter() { view_.observers().RemoveObserver(this); }

print::PrintableFrame::PdfMaker DocumentPrinter::Maker(bool print_backgrounds,
                                                       std::string html,
                                                       std::string base_url) {
  return
      [weak = weak_factory_.GetWeakPtr(), print_backgrounds,
       html = std::move(html), base_url = std::move(base_url)](
          const print::PageSetup& setup, print::PrintableFrame::PdfDone done) {
        if (!weak) return done({}, "The page is gone");
        const int id = ++weak->last_id_;
        const DocumentPrintSetup message_setup = {
            .paper_width = setup.paper.width,
            .paper_height = setup.paper.height,
            .landscape = setup.landscape,
            .margin_top = setup.margin_top,
            .margin_right = setup.margin_right,
            .margin_bottom = setup.margin_bottom,
            .margin_left = setup.margin_left,
            .print_backgrounds = print_backgrounds,
            .html = html,
            .base_url = base_url};
        if (!weak->view_.channel().Send(
                RendererHostMsg_PrintDocument::Create(id, message_setup)))
          return done({}, "The main process is gone");
        weak->waiting_.emplace(id, std::move(done));
      };
}

void DocumentPrinter::OnMessageReceived(const ipc::Message& message) {
  RendererMsg_DocumentPrinted::Dispatch(
      message, [this](int id, std::string pdf, std::string error) {
        const auto found = waiting_.find(id);
        if (found == waiting_.end()) return;
        const auto done = std::move(found->second);
        waiting_.erase(found);
        done(std::move(pdf), std::move(error));
      });
}

}  // namespace engine
