// Makes PDF documents of a page for script: it sends the job settings to the
// page's renderer, which draws the document and sends it back, and calls each
// request's callback once, under the request's "requestID". No printer and no
// dialog take part. One for each page that asks, dying with it; callbacks
// still waiting then are dropped. UI thread.

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/page.h"
#include "platform/engine/page_observer.h"
#include "services/printing/print_messages.h"

namespace printing {

class PrintPreviewMessageHandler : public engine::PageObserver {
 public:
  // The PDF, or null on failure.
  using Callback = std::function<void(std::optional<std::string> pdf)>;

  explicit PrintPreviewMessageHandler(engine::Page& page);
  PrintPreviewMessageHandler(const PrintPreviewMessageHandler&) = delete;
  ~PrintPreviewMessageHandler() override;

  // That of the page, made on first use.
  static PrintPreviewMessageHandler& FromPage(engine::Page& page);

  // A callback waiting under the same "requestID" is replaced, and never
  // called. Without a renderer, or without that id, the callback hears of
  // the failure soon.
  void PrintToPDF(const base::Value& settings, Callback callback);

 private:
  // engine::PageObserver:
  void OnMessageReceived(const ipc::Message& message) override;
  void RenderProcessGone() override;
  void RenderViewDeleted(int process_id) override;

  void OnMetafileReadyForPrinting(const MetafileReadyForPrintingParams& params);
  // Removes the callback before it runs, since it may destroy the page.
  void RunPrintToPdfCallback(int request_id, std::optional<std::string> pdf);
  void FailAll();
  // Lets go of the printer query that the renderer's settings left queued
  // under the cookie, with its worker.
  void StopWorker(int document_cookie);

  std::map<int, Callback> callbacks_;
  base::WeakPtrFactory<PrintPreviewMessageHandler> weak_factory_{this};
};

}  // namespace printing
