#include "platform/engine/internal/page_impl.h"

#include "platform/base/locale.h"
#include "platform/base/task_runner.h"
#include "platform/engine/internal/browser_context_impl.h"

namespace engine {
namespace {

WebKitWebView* NewView(BrowserContext& context) {
  // A web context of its own is what gives the page a process of its own.
  const base::GObjectPtr<WebKitWebContext> web_context(
      webkit_web_context_new_with_website_data_manager(
          context.impl().data_manager()));
  const char* const languages[] = {base::GetApplicationLocale().c_str(),
                                   nullptr};
  webkit_web_context_set_preferred_languages(web_context.get(), languages);
  return WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                   "settings", CreateSettings().get(), nullptr)));
}

}  // namespace

Page::Impl::Impl(Page& page)
    : view_(NewView(page.browser_context())),
      renderer_host_(page, view()),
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
      permission_requests_(page.browser_context().GetPermissionManager(),
                           view()) {}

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
