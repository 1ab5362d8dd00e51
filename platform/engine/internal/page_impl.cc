#include "platform/engine/internal/page_impl.h"

#include "platform/base/task_runner.h"
#include "platform/engine/internal/browser_context_impl.h"

namespace engine {

Page::Impl::Impl(Page& page, bool shares_memory)
    : Impl(page,
           page.browser_context().impl().page_views().Take(shares_memory)) {}

Page::Impl::Impl(Page& page, PageViews::View made)
    : view_(made.view.release()),
      renderer_host_(page, view(), std::move(made.renderer_socket)),
      chooser_requests_(page, view()),
      scheme_handlers_(page.browser_context(), web_context()),
      page_settings_(view()),
      frame_scripts_(view()),
      closer_(page, view(), frame_scripts_),
      inserted_styles_(view()),
      navigator_(page, view()),
      title_and_icons_(page, view(), frame_scripts_),
      resource_events_(page, view()),
      load_events_(page, view(), frame_scripts_),
      history_(page, view()),
      navigation_policy_(page, view(), frame_scripts_),
      window_requests_(page, view(), frame_scripts_),
      hang_monitor_(page, view()),
      console_events_(page, frame_scripts_),
      network_(page, view()),
      downloads_(page, view()),
      permission_requests_(page, view()),
      geolocation_(web_context()),
      saves_(page, view()) {}

void Page::Impl::AskDocument(const char* function, BoolCallback answer) {
  if (load_events_.has_document()) {
    frame_scripts_.Ask(function, std::move(answer));
  } else {
    base::TaskRunner::Current()->PostTask(std::bind_front(answer, false));
  }
}

void Page::Impl::DestroyViewSoon(WebKitWebView* view) {
  GtkWidget* const widget = GTK_WIDGET(view);
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
    gtk_container_remove(GTK_CONTAINER(parent), widget);
  }
  // WebKit may be on the stack, in the middle of a signal of this very view.
  base::TaskRunner::Current()->PostNonNestableTask([widget] {
    gtk_widget_destroy(widget);
    // WebKit finishes closing in a task of its own, which still needs the view
    // if the page was in full screen.
    g_idle_add_once(g_object_unref, widget);
  });
}

}  // namespace engine
