/*
 * Turns WebKit's separate signals about loads, the address and the back-forward list into notices
 * of committed entries. The handlers raise is_between_documents_ while a new document is on its
 * way, and in-page navigations are looked for only while it is down. Both kinds end in Commit,
 * which records the entry and address that the next change is compared with.
 */
#include "platform/engine/internal/history.h"

#include "platform/engine/hooks/navigation_frame.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {

History::History(Page& page, WebKitWebView* view) : page_(page), view_(view) {
  signals_.Connect(
      view, "decide-policy",
      [this](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
          OnDecidePolicy(decision);
        return false;
      });
  signals_.Connect(view, "load-changed",
                   [this](WebKitLoadEvent event) { OnLoadChanged(event); });
  // The address and the list can change in either order, so both signals run the same test. With
  // /a committed, if the address turns to /a#b while the entry is still /a, this one finds no
  // match and the list's signal commits it.
  signals_.Connect(view, "notify::uri",
                   [this](GParamSpec*) { DetectInPageNavigation(); });
  signals_.Connect(list(), "changed",
                   [this](WebKitBackForwardListItem*, gpointer) {
                     DetectInPageNavigation();
                   });
  signals_.Connect(view, "notify::is-loading", [this](GParamSpec*) {
    // A load that stops without a commit would otherwise leave the flag up and hold back in-page
    // navigations.
    if (webkit_web_view_is_loading(view_) || !ShowsCurrentEntry()) return;
    is_between_documents_ = false;
    DetectInPageNavigation();
  });
}

void History::GoTo(WebKitBackForwardListItem* item) {
  // Raised before the call, so that changes signalled during it don't count as in-page.
  is_between_documents_ = true;
  if (item == webkit_back_forward_list_get_current_item(list())) {
    webkit_web_view_reload(view_);
  } else {
    webkit_web_view_go_to_back_forward_list_item(view_, item);
  }
}

void History::OnDecidePolicy(WebKitPolicyDecision* decision) {
  auto* const action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (webkit_navigation_action_get_navigation_type(action) ==
          WEBKIT_NAVIGATION_TYPE_BACK_FORWARD &&
      hooks::NavigatesMainFrame(action)) {
    is_between_documents_ = true;
  }
}

void History::OnLoadChanged(WebKitLoadEvent event) {
  if (event == WEBKIT_LOAD_STARTED) is_between_documents_ = true;
  if (event != WEBKIT_LOAD_COMMITTED) return;
  is_between_documents_ = false;
  // Told first, since it listens first.
  if (page_.impl().load_events().is_hidden_commit()) return;
  // An observer may destroy the page during Commit, so the rest goes through a weak pointer,
  // checked before each notice.
  const auto page = page_.GetWeakPtr();
  Commit(/*is_in_page=*/false);
  if (page) {
    page->observers().Notify(&PageObserver::DidCommitProvisionalLoadForFrame,
                             base::Url(committed_uri_), true);
  }
  if (page) page->observers().Notify(&PageObserver::DidNavigateToDifferentPage);
}

bool History::ShowsCurrentEntry() const {
  auto* const item = webkit_back_forward_list_get_current_item(list());
  return item && g_strcmp0(webkit_back_forward_list_item_get_uri(item),
                           webkit_web_view_get_uri(view_)) == 0;
}

void History::DetectInPageNavigation() {
  // A hidden commit leaves committed_uri_ as it was, so the address differs then with no in-page
  // navigation behind it.
  if (!is_between_documents_ && ShowsCurrentEntry() &&
      !page_.impl().load_events().is_hidden_commit() &&
      committed_uri_ != webkit_web_view_get_uri(view_)) {
    Commit(/*is_in_page=*/true);
  }
}

void History::Commit(bool is_in_page) {
  auto* const item = webkit_back_forward_list_get_current_item(list());
  // The same item as last time, as after a reload. The reference in committed_item_ keeps a new
  // item from reusing a freed one's address and passing for it.
  const bool did_replace_entry = item && item == committed_item_.get();
  committed_item_.reset(item ? g_object_ref(item) : nullptr);
  // The page's own address may already be that of the next load.
  committed_uri_ = item ? webkit_back_forward_list_item_get_uri(item)
                        : webkit_web_view_get_uri(view_);
  page_.observers().Notify(&PageObserver::NavigationEntryCommitted,
                           base::Url(committed_uri_), is_in_page,
                           did_replace_entry);
}

}  // namespace engine
