// Decides what a page asks for. Any call may destroy the page.

#pragma once

#include <memory>

#include "platform/engine/choosers.h"

namespace engine {

class JavaScriptDialogManager;
class Page;

class PageDelegate {
 public:
  // The page has closed itself. It stays usable until its owner destroys it.
  virtual void CloseContents(Page& page) {}
  // Without one, dialogs are dismissed and no handler can keep its page.
  virtual JavaScriptDialogManager* GetJavaScriptDialogManager() {
    return nullptr;
  }

  virtual void RunFileChooser(Page& page, const FileChooserParams& params,
                              FileChooserCallback callback) {
    callback({});
  }
  // Null refuses. It must neither destroy the page nor run `callback` itself.
  virtual std::unique_ptr<ColorChooser> OpenColorChooser(
      Page& page, base::Rgb initial, ColorChooser::Callback callback) {
    return nullptr;
  }

 protected:
  virtual ~PageDelegate() = default;
};

}  // namespace engine
