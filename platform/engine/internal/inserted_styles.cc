/*
 * Adds style sheets to the view's content manager and takes them all out when the next document
 * commits, using the references kept in sheets_.
 */
#include "platform/engine/internal/inserted_styles.h"

#include <utility>

namespace engine {

InsertedStyles::InsertedStyles(WebKitWebView* view)
    : manager_(webkit_web_view_get_user_content_manager(view)) {
  // WebKit would apply them to every later document as well.
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_COMMITTED) RemoveAll();
  });
}

void InsertedStyles::Insert(const std::string& css) {
  sheets_.emplace_back(webkit_user_style_sheet_new(
      css.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_STYLE_LEVEL_AUTHOR, nullptr, nullptr));
  webkit_user_content_manager_add_style_sheet(manager_, sheets_.back().get());
}

void InsertedStyles::RemoveAll() {
  // The exchange empties sheets_ at once, while the old list lives until the loop ends.
  for (const auto& sheet : std::exchange(sheets_, {}))
    webkit_user_content_manager_remove_style_sheet(manager_, sheet.get());
}

}  // namespace engine
