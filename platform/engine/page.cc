#include "platform/engine/page.h"

#include "platform/desktop/internal/gtk_view.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/engine/internal/settings.h"

namespace engine {

Page::Page(std::shared_ptr<BrowserContext> context)
    : context_(std::move(context)), impl_(std::make_unique<Impl>(*this)) {}

Page::~Page() {
  observers_.Notify(&PageObserver::PageDestroyed);
  ClearUserData();
}

desktop::View* Page::GetView() const {
  return desktop::ToView(GTK_WIDGET(impl_->view()));
}

void Page::RequestClose() { impl_->closer().RequestClose(); }

void Page::LoadURL(const LoadParams& params) {
  WebPreferences preferences;
  BrowserClient::Get().OverrideWebkitPrefs(*this, preferences);
  ApplyWebPreferences(preferences, impl_->settings());
  webkit_web_view_set_zoom_level(impl_->view(), preferences.zoom_factor);
  webkit_web_view_load_uri(impl_->view(), params.url.spec().c_str());
}

int Page::GetRenderProcessId() const {
  return impl_->renderer_host().process_id();
}

bool Page::Send(ipc::Message message) {
  return impl_->renderer_host().Send(std::move(message));
}

base::Url Page::GetURL() const {
  const char* uri = webkit_web_view_get_uri(impl_->view());
  return base::Url(uri ? uri : "");
}

std::string Page::GetTitle() const {
  const char* title = webkit_web_view_get_title(impl_->view());
  return title ? title : "";
}

bool Page::IsLoading() const {
  return webkit_web_view_is_loading(impl_->view());
}

void Page::SetUserAgentOverride(const std::string& user_agent) {
  webkit_settings_set_user_agent(impl_->settings(), user_agent.c_str());
}

}  // namespace engine
