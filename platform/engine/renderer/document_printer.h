// The way to a printable frame of a RenderView's page: the main process prints
// the page's document to PDF at the asked page setup, and the answer arrives
// later, while the renderer goes on with its work. Renderer main thread.

#pragma once

#include <map>

#include "platform/engine/renderer/render_view.h"
#include "platform/print/printable_frame.h"

namespace engine {

class DocumentPrinter final : public RenderViewObserver {
 public:
  explicit DocumentPrinter(RenderView& view);
  DocumentPrinter(const DocumentPrinter&) = delete;
  // Answers still to come are dropped.
  ~DocumentPrinter() override;

  // For print::PrintableFrame::Prepare. With `html`, what is printed is that
  // document, in a view of its own that runs no script, at `base_url`.
  print::PrintableFrame::PdfMaker Maker(bool print_backgrounds,
                                        std::string html = {},
                                        std::string base_url = {});

 private:
  // RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  RenderView& view_;
  int last_id_ = 0;
  std::map<int, print::PrintableFrame::PdfDone> waiting_;
  base::WeakPtrFactory<DocumentPrinter> weak_factory_{this};
};

}  // namespace engine
