// Takes a page through its before-unload and unload handlers, and then tells
// its delegate. Also answers the page's script dialogs.
//
// WebKit's own way of closing cannot be used: it ignores an objection unless
// the user has touched the page, and waits only 50 ms for one.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/base/timer.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class PageCloser {
 public:
  PageCloser(Page& page, WebKitWebView* view, FrameScripts& scripts);

  // Does nothing while an earlier request is under way.
  void RequestClose();

 private:
  void Dispatch(const char* event, std::function<void(JSCValue*)> done);
  void OnBeforeUnloadDone(JSCValue* objection);
  void CloseIfNothingToAsk();
  void Finish();
  void OnScriptDialog(WebKitScriptDialog* dialog);
  // Tells the observers if the answer is no.
  bool MayUnload(const std::string& message);

  Page& page_;
  WebKitWebView* const view_;
  bool is_closing_ = false;
  base::Timer timeout_;
  base::Signals signals_;
  base::WeakPtrFactory<PageCloser> weak_factory_{this};
};

}  // namespace engine
