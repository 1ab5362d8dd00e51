/*
 * Decides whether WebKit carries out a navigation itself or the page's delegate is asked to.
 * Policy decisions about responses are left to WebKit, and those about new windows become calls to
 * the delegate. Other navigations go through AllowNavigation, which asks the delegate just about
 * those that would open elsewhere or replace the main document. Windows that come through the
 * `create` signal take the frame name that the last `open` report left, so that report has to
 * arrive first.
 */
#include "platform/engine/internal/navigation_policy.h"

#include "platform/engine/hooks/navigation_frame.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/engine/internal/scheme_handlers.h"

namespace engine {
namespace {

using enum WindowOpenDisposition;

const char* GetURI(WebKitNavigationAction* action) {
  return webkit_uri_request_get_uri(
      webkit_navigation_action_get_request(action));
}

bool IsGet(WebKitNavigationAction* action) {
  const char* method = webkit_uri_request_get_http_method(
      webkit_navigation_action_get_request(action));
  return !method || g_str_equal(method, "GET");
}

// Where the button and the keys of a click on a link ask to open it.
WindowOpenDisposition GetDisposition(WebKitNavigationAction* action) {
  if (webkit_navigation_action_get_navigation_type(action) !=
          WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
      webkit_navigation_action_is_redirect(action)) {
    return kCurrentTab;
  }
  const guint keys = webkit_navigation_action_get_modifiers(action);
  const bool shift = keys & GDK_SHIFT_MASK;
  // Control and the middle button are looked at before Shift alone: Control with Shift gives a
  // foreground tab, and Shift by itself a new window.
  if (keys & GDK_CONTROL_MASK ||
      webkit_navigation_action_get_mouse_button(action) == GDK_BUTTON_MIDDLE) {
    return shift ? kNewForegroundTab : kNewBackgroundTab;
  }
  return shift ? kNewWindow : kCurrentTab;
}

std::string_view WithoutFragment(std::string_view uri) {
  // Without a '#', find() gives npos and the whole string is kept; `page#top` becomes `page`.
  return uri.substr(0, uri.find('#'));
}

}  // namespace

NavigationPolicy::NavigationPolicy(Page& page, WebKitWebView* view,
                                   FrameScripts& scripts)
    : page_(page) {
  signals_.Connect(
      view, "decide-policy",
      [this](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        return OnDecidePolicy(decision, type);
      });
  scripts.OnReport("open", [this](const base::Value& report) {
    opened_frame_name_ = base::Find<std::string>(report, "name").value_or("");
  });
  signals_.Connect(
      view, "create", [this](WebKitNavigationAction* action) -> GtkWidget* {
        // Taking the name clears it, so it is not used again for a later window. The null returned
        // below means that WebKit gets no view to open.
        RequestWindow(action, std::exchange(opened_frame_name_, ""));
        return nullptr;
      });
}

bool NavigationPolicy::OnDecidePolicy(WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type) {
  // False leaves the decision to WebKit's default handling; true, after the ignore below, says
  // that it has been dealt with here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
  auto* const action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    const char* name = webkit_navigation_action_get_frame_name(action);
    RequestWindow(action, name ? name : "");
  } else if (AllowNavigation(action)) {
    return false;
  }
  webkit_policy_decision_ignore(decision);
  return true;
}

bool NavigationPolicy::AllowNavigation(WebKitNavigationAction* action) {
  const bool is_main_frame = hooks::NavigatesMainFrame(action);
  // The job factory has let the redirect through; WebKit will not follow it
  // from http(s) to a scheme of ours.
  if (const base::Url url(GetURI(action));
      is_main_frame && webkit_navigation_action_is_redirect(action) &&
      CanHaveSchemeHandler(url.scheme()) &&
      page_.browser_context().GetSchemes().contains(url.scheme())) {
    // This only notes the target. The redirect is still allowed below, and LoadEvents loads the
    // target once WebKit has failed it.
    page_.impl().load_events().FollowRedirect(url);
  }
  // These go on without the delegate, whose OpenURLFromTab takes a URL and would lose the body of
  // a POST. ClaimNavigation comes last, so it is called only for a GET of the main frame that is
  // not a redirect.
  if (webkit_navigation_action_is_redirect(action) || !IsGet(action) ||
      (is_main_frame &&
       page_.impl().navigator().ClaimNavigation(GetURI(action)))) {
    return true;
  }
  const WindowOpenDisposition disposition = GetDisposition(action);
  if (disposition == kCurrentTab && !(is_main_frame && LeavesDocument(action)))
    return true;
  // Without a delegate the navigation goes on in place, whatever the disposition.
  return !page_.delegate() ||
         page_.delegate()->OpenURLFromTab(page_, base::Url(GetURI(action)),
                                          disposition);
}

void NavigationPolicy::RequestWindow(WebKitNavigationAction* action,
                                     const std::string& frame_name) {
  if (!page_.delegate()) return;
  // A window opened without an address has an empty URI.
  const base::Url url(*GetURI(action) ? GetURI(action) : "about:blank");
  if (const auto disposition = GetDisposition(action);
      disposition != kCurrentTab) {
    page_.delegate()->OpenURLFromTab(page_, url, disposition);
  } else {
    page_.delegate()->NewWindowRequested(page_, url, frame_name);
  }
}

// For another than one that the history already holds.
bool NavigationPolicy::LeavesDocument(WebKitNavigationAction* action) const {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return false;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      // Has to be told apart here: reloading `page#top` would look like a jump within the document
      // to the comparison below.
      return true;
    default:
      const std::string_view uri = GetURI(action);
      // With `page#a` committed, `page#b` stays in the document, while `page` and `other#b` leave
      // it.
      return uri == WithoutFragment(uri) ||
             WithoutFragment(uri) !=
                 WithoutFragment(page_.impl().history().committed_uri());
  }
}

}  // namespace engine
