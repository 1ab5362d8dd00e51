#include "platform/engine/internal/page_views.h"

#include "platform/base/hang_up.h"
#include "platform/base/locale.h"
#include "platform/base/process.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/hooks/spare_renderer.h"
#include "platform/engine/hooks/web_process.h"
#include "platform/engine/internal/inspector_server.h"
#include "platform/engine/internal/settings.h"

namespace engine {
namespace {

// No renderer answers it; sending it is what has WebKit launch one.
constexpr char kLaunch[] = "vantorinLaunch";

}  // namespace

PageViews::PageViews(WebKitWebsiteDataManager* data_manager)
    : data_manager_(data_manager) {}

void PageViews::Prepare() {
  if (next_) return;
  next_.emplace(NewView());
  next_signals_.Connect(webkit_web_view_get_context(next_->view.get()),
                        "initialize-web-extensions", [this] {
                          next_->renderer_socket =
                              hooks::TakeSocketOfLaunchedWebProcess();
                        });
  // Its page would find no renderer.
  next_signals_.Connect(next_->view.get(), "web-process-terminated",
                        [this](WebKitWebProcessTerminationReason) {
                          // WebKit is in the midst of a signal of the view.
                          g_idle_add_once(g_object_unref,
                                          next_->view.release());
                          DiscardNext();
                        });
  base::CommandLine switches({});
  BrowserClient::Get().AppendRendererSwitches(switches);
  const hooks::ScopedLaunchAhead ahead(switches.argv());
  webkit_web_view_send_message_to_page(
      next_->view.get(), webkit_user_message_new(kLaunch, nullptr), nullptr,
      nullptr, nullptr);
  discard_timer_.Start(
      BrowserClient::Get().GetLimits().unused_renderer_lifetime,
      [this] { DiscardNext(); });
}

PageViews::View PageViews::Take(bool shares_memory) {
  // Before WebKit may have noticed.
  if (next_ && base::HasHungUp(next_->renderer_socket.get())) DiscardNext();
  if (!next_) return {.view = NewView()};
  if (!shares_memory) {
    View view{.view = NewView()};
    // The renderer made ahead is for the first window of an application that
    // reaches Node.js. One that shows a window without Node.js first, such as
    // a splash, makes that one meanwhile, so the renderer waits only until
    // this page has loaded.
    next_signals_.Connect(view.view.get(), "load-changed",
                          [this](WebKitLoadEvent event) {
                            // After the page's own news of the load, which
                            // ending a renderer would hold up.
                            if (event == WEBKIT_LOAD_FINISHED)
                              discard_timer_.Start(std::chrono::milliseconds(0),
                                                   [this] { DiscardNext(); });
                          });
    return view;
  }
  next_signals_.DisconnectAll();
  discard_timer_.Stop();
  // A spare that still waits was for a first window without Node.js. Once a
  // window has come that reaches Node.js, it would only hold memory.
  hooks::DiscardSpareRenderers();
  return *std::exchange(next_, std::nullopt);
}

base::GObjectPtr<WebKitWebView> PageViews::NewView() const {
  const base::GObjectPtr<WebKitWebContext> web_context(
      webkit_web_context_new_with_website_data_manager(data_manager_));
  webkit_web_context_set_web_extensions_directory(
      web_context.get(),
      (base::GetExecutablePath().parent_path() / "extensions").c_str());
  const char* const languages[] = {base::GetApplicationLocale().c_str(),
                                   nullptr};
  webkit_web_context_set_preferred_languages(web_context.get(), languages);
  base::GObjectPtr<WebKitWebView> view(WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                   "settings", CreateSettings().get(), nullptr))));
  if (InspectorServer* server = InspectorServer::Get())
    server->NoteNewView(view.get());
  return view;
}

void PageViews::DiscardNext() {
  next_signals_.DisconnectAll();
  // WebKit ends the renderer with its view, and the renderer would also end
  // when its socket closes.
  next_.reset();
}

}  // namespace engine
