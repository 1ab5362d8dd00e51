// The style sheets that the application has added to a page's current document.

#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/base/internal/signals.h"

namespace engine {

class InsertedStyles {
 public:
  explicit InsertedStyles(WebKitWebView* view);

  void Insert(const std::string& css);

 private:
  void RemoveAll();

  WebKitUserContentManager* const manager_;
  std::vector<base::CPtr<WebKitUserStyleSheet, webkit_user_style_sheet_unref>>
      sheets_;
  base::Signals signals_;
};

}  // namespace engine
