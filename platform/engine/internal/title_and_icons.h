// Tells a page's observers of the title and the icons that its document sets.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/base/timer.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class TitleAndIcons {
 public:
  TitleAndIcons(Page& page, WebKitWebView* view, FrameScripts& scripts);

  // A document without one goes by its file name, or else its address.
  std::string GetTitle() const;

 private:
  void OnTitleChanged();
  void SetTitle(const std::string& title);
  void OnFavicons(const base::Value& report);

  Page& page_;
  WebKitWebView* const view_;
  std::string title_;
  base::Timer title_removed_;
  base::Signals signals_;
};

}  // namespace engine
