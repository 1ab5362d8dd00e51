// The WebKit side of a Page: its view, and one small object for each concern.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/glib_ptr.h"
#include "platform/engine/internal/chooser_requests.h"
#include "platform/engine/internal/console_events.h"
#include "platform/engine/internal/draw_hold.h"
#include "platform/engine/internal/frame_capture.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/internal/hang_monitor.h"
#include "platform/engine/internal/history.h"
#include "platform/engine/internal/inserted_styles.h"
#include "platform/engine/internal/load_events.h"
#include "platform/engine/internal/navigation_policy.h"
#include "platform/engine/internal/navigator.h"
#include "platform/engine/internal/page_closer.h"
#include "platform/engine/internal/page_downloads.h"
#include "platform/engine/internal/page_geolocation.h"
#include "platform/engine/internal/page_network.h"
#include "platform/engine/internal/page_saves.h"
#include "platform/engine/internal/page_views.h"
#include "platform/engine/internal/permission_requests.h"
#include "platform/engine/internal/renderer_host.h"
#include "platform/engine/internal/resource_events.h"
#include "platform/engine/internal/scheme_handlers.h"
#include "platform/engine/internal/settings.h"
#include "platform/engine/internal/synthetic_input.h"
#include "platform/engine/internal/title_and_icons.h"
#include "platform/engine/internal/window_requests.h"
#include "platform/engine/page.h"

namespace engine {

// Members are built in the order of their declaration and destroyed in reverse. The view comes
// first, so it is there for the constructors of the others and is let go after them.
class Page::Impl {
 public:
  Impl(Page& page, bool shares_memory);

  WebKitWebView* view() const { return view_.get(); }
  WebKitWebContext* web_context() const {
    return webkit_web_view_get_context(view());
  }
  WebKitSettings* settings() const {
    return webkit_web_view_get_settings(view());
  }
  PageCloser& closer() { return closer_; }
  PageNetwork& network() { return network_; }
  RendererHost& renderer_host() { return renderer_host_; }
  PageSettings& page_settings() { return page_settings_; }
  Navigator& navigator() { return navigator_; }
  History& history() { return history_; }
  LoadEvents& load_events() { return load_events_; }
  TitleAndIcons& title_and_icons() { return title_and_icons_; }
  ConsoleEvents& console_events() { return console_events_; }
  InsertedStyles& inserted_styles() { return inserted_styles_; }
  SyntheticInput& synthetic_input() { return synthetic_input_; }
  FrameCapture& frame_capture() { return frame_capture_; }
  PageSaves& saves() { return saves_; }

  // FrameScripts::Ask, but without launching a renderer for it.
  void AskDocument(const char* function, BoolCallback answer);

 private:
  // The public constructor delegates here because one View carries both the view and the
  // renderer's socket, which go to two different members.
  Impl(Page& page, PageViews::View made);

  // The deleter of `view_`. It takes the widget out of its parent at once, but destroys it in a
  // later task, so the widget outlives this object for a while.
  static void DestroyViewSoon(WebKitWebView* view);

  const base::CPtr<WebKitWebView, DestroyViewSoon> view_;
  DrawHold draw_hold_{view()};
  RendererHost renderer_host_;
  ChooserRequests chooser_requests_;
  SchemeHandlers scheme_handlers_;
  PageSettings page_settings_;
  // Handed by reference to the closer, title and icons, load events, navigation policy, window
  // requests and console events, so it must stay above them all.
  FrameScripts frame_scripts_;
  PageCloser closer_;
  // These hear WebKit's signals in this order. Those that only keep state come
  // before those that notify, so that an observer finds it up to date.
  InsertedStyles inserted_styles_;
  Navigator navigator_;
  TitleAndIcons title_and_icons_;
  ResourceEvents resource_events_;
  LoadEvents load_events_;
  History history_;
  NavigationPolicy navigation_policy_;
  WindowRequests window_requests_;
  HangMonitor hang_monitor_;
  ConsoleEvents console_events_;
  // Takes "decide-policy" for navigation actions. It stays below the members that may refuse a
  // navigation, since a handler that returns true ends the signal and a refused address must not
  // reach another program.
  PageNetwork network_;
  // Takes "decide-policy" for responses alone, so it and `network_` never claim the same decision.
  PageDownloads downloads_;
  PermissionRequests permission_requests_;
  PageGeolocation geolocation_;
  SyntheticInput synthetic_input_{view()};
  FrameCapture frame_capture_{view()};
  // Last, and so destroyed first: a save that is still going is stopped while the view and the
  // other members exist.
  PageSaves saves_;
};

}  // namespace engine
