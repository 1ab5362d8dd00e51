// The print view manager that every page of a window or a <webview> has,
// owned by the page.

#pragma once

#include "platform/engine/page.h"
#include "services/printing/print_view_manager_base.h"

namespace printing {

class PrintViewManagerBasic : public PrintViewManagerBase {
 public:
  explicit PrintViewManagerBasic(engine::Page& page)
      : PrintViewManagerBase(page) {}

  // Attaches one unless the page has one already.
  static void CreateForWebContents(engine::Page& page);
  // Null for a page that has none.
  static PrintViewManagerBasic* FromWebContents(engine::Page& page);
};

}  // namespace printing
