// Moves through a page's history, and tells its observers of each entry that is
// committed. WebKit announces only new documents, so a navigation within one is
// inferred: the page has a new address, and its current entry has that too.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"

namespace engine {

class History {
 public:
  History(Page& page, WebKitWebView* view);

  // Reloads if `item` is the current one.
  void GoTo(WebKitBackForwardListItem* item);

  const std::string& committed_uri() const { return committed_uri_; }

 private:
  WebKitBackForwardList* list() const {
    return webkit_web_view_get_back_forward_list(view_);
  }

  void OnDecidePolicy(WebKitPolicyDecision* decision);
  void OnLoadChanged(WebKitLoadEvent event);
  bool ShowsCurrentEntry() const;
  void DetectInPageNavigation();
  void Commit(bool is_in_page);

  Page& page_;
  WebKitWebView* const view_;
  std::string committed_uri_;
  base::GObjectPtr<WebKitBackForwardListItem> committed_item_;
  // The address and the current entry may be those of a document yet to come.
  bool is_between_documents_ = false;
  base::Signals signals_;
};

}  // namespace engine
