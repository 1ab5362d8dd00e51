// Passes the requests of a page's file and colour inputs to its delegate.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"

namespace engine {

class ChooserRequests : public PageObserver {
 public:
  ChooserRequests(Page& page, WebKitWebView* view);

 private:
  // PageObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  void OnFileRequest(WebKitFileChooserRequest* request);
  void OnColorRequest(WebKitColorChooserRequest* request);

  // Of the file input that was activated last, if the renderer saw that.
  std::optional<FileChooserParams> described_input_;
  std::unique_ptr<ColorChooser> color_chooser_;
  base::Signals color_signals_;
  base::Signals signals_;
};

}  // namespace engine
