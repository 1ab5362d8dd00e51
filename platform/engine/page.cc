/*
 * The page's outward face, which mostly hands each call to the part of its Impl that does the
 * work, or straight to the WebKit view and its settings. What the page reports of its address and
 * loading is put together from the navigator, the load events and the history. The live pages are
 * also kept in one set, through which a renderer's process leads back to its page.
 */
#include "platform/engine/page.h"

#include <set>

#include "platform/desktop/internal/gtk_view.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/editing.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/net/http_network_layer.h"

namespace engine {
namespace {

// The set is never destroyed, so a page that goes away late in the process can still take itself
// out.
std::set<Page*>& AllPages() {
  static auto* pages = new std::set<Page*>();
  return *pages;
}

}  // namespace

Page::Page(std::shared_ptr<BrowserContext> context, bool shares_memory)
    : context_(std::move(context)),
      impl_(std::make_unique<Impl>(*this, shares_memory)) {
  // Joined only once impl_ exists, since FromRenderProcessId reads the impl_ of the pages in the
  // set.
  AllPages().insert(this);
}

Page::~Page() {
  // Out of the set first, so that an observer that looks the process up no longer finds a dying
  // page. The observers are told while impl_ and the user data still exist; the user data goes
  // after them.
  AllPages().erase(this);
  observers_.Notify(&PageObserver::PageDestroyed);
  ClearUserData();
}

desktop::View* Page::GetView() const {
  return desktop::ToView(GTK_WIDGET(impl_->view()));
}

void Page::SetGuestDelegate(GuestDelegate* delegate) {
  guest_delegate_ = delegate;
  // A null delegate is only recorded; the acceleration policy stays as it was.
  if (delegate) {
    webkit_settings_set_hardware_acceleration_policy(
        impl_->settings(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
}

void Page::RequestClose() { impl_->closer().RequestClose(); }

void Page::EnableDeviceEmulation(const base::Size& size, double scale_factor) {
  Send(RendererMsg_EnableDeviceEmulation::Create(size.width, size.height,
                                                 scale_factor));
}

void Page::DisableDeviceEmulation() {
  Send(RendererMsg_DisableDeviceEmulation::Create());
}

void Page::LoadURL(const LoadParams& params) {
  // The network layer's transfers, which the gateway makes for these, load a
  // library of their own when first needed.
  const std::string& scheme = params.url.scheme();
  if (scheme == "http" || scheme == "https" || scheme == "ftp")
    net::HttpNetworkLayer::Prepare();
  // Each load starts from fresh defaults, which the product then overrides, so nothing carries
  // over from the last load's preferences. They are applied before the navigator starts, so that
  // the new document loads under them.
  WebPreferences preferences;
  BrowserClient::Get().OverrideWebkitPrefs(*this, preferences);
  impl_->page_settings().Apply(preferences);
  // The renderer host must hear of the load before the navigator begins it.
  impl_->renderer_host().WillLoad();
  impl_->navigator().LoadURL(params);
}

void Page::DownloadURL(const base::Url& url) {
  // The context's "download-started" takes it on from here.
  webkit_web_view_download_uri(impl_->view(), url.spec().c_str());
}

void Page::Stop() {
  impl_->navigator().Stop();
  // Sent on every call, whether or not anything was loading.
  observers_.Notify(&PageObserver::NavigationStopped);
}

void Page::GoToOffset(int offset) { impl_->navigator().GoToOffset(offset); }

int Page::GetRenderProcessId() const {
  return impl_->renderer_host().process_id();
}

Page* Page::FromRenderProcessId(int render_process_id) {
  for (Page* page : AllPages()) {
    // Null when no live page claims the process, so callers must check.
    if (page->impl_->renderer_host().HasProcess(render_process_id)) return page;
  }
  return nullptr;
}

bool Page::Send(ipc::Message message) {
  return impl_->renderer_host().Send(std::move(message));
}

base::Url Page::GetURL() const {
  // The newest stage wins: a load that the navigator still holds, then one that has started but
  // not committed, then the committed document. With A on show and a load of B pending, this gives
  // B, although the history still says A.
  if (const auto& load = impl_->navigator().pending_load()) return load->url;
  return impl_->load_events().is_provisional()
             ? impl_->load_events().started_url()
             : base::Url(impl_->history().committed_uri());
}

std::string Page::GetTitle() const {
  return impl_->title_and_icons().GetTitle();
}

bool Page::IsLoading() const {
  // A pending load counts before the load events know of it, so there is no gap between LoadURL
  // and the start in which the page seems idle.
  return impl_->navigator().pending_load() || impl_->load_events().is_loading();
}

// Narrower than IsLoading: once the load is no longer provisional, this turns false although the
// document may still be loading.
bool Page::IsWaitingForResponse() const {
  return impl_->navigator().pending_load() ||
         impl_->load_events().is_provisional();
}

bool Page::IsCrashed() const { return impl_->load_events().is_crashed(); }

void Page::SetUserAgentOverride(const std::string& user_agent) {
  user_agent_ = user_agent;
  webkit_settings_set_user_agent(impl_->settings(), user_agent.c_str());
}

void Page::CaptureConsole() { impl_->console_events().Capture(); }

void Page::InsertCSS(const std::string& css) {
  impl_->inserted_styles().Insert(css);
}

void Page::Edit(EditCommand command) {
  // The renderer host decides when the edit runs, as pages take turns over spelling, so the
  // closure holds copies of the view pointer and the command.
  impl_->renderer_host().Edit(
      [view = impl_->view(), command] { ExecuteEditCommand(view, command); });
}

void Page::ReplaceSelection(const std::string& text) {
  // The text is copied into the closure because the caller's string may be gone by the time the
  // edit runs. With nothing selected, InsertText inserts at the caret.
  impl_->renderer_host().Edit([view = impl_->view(), text] {
    webkit_web_view_execute_editing_command_with_argument(view, "InsertText",
                                                          text.c_str());
  });
}

void Page::FocusThroughTabTraversal(bool reverse) {
  TraverseFocus(impl_->view(), reverse);
}

bool Page::IsAudioMuted() const {
  return webkit_web_view_get_is_muted(impl_->view());
}

void Page::SetAudioMuted(bool muted) {
  webkit_web_view_set_is_muted(impl_->view(), muted);
}

void Page::HasServiceWorker(BoolCallback callback) {
  // The document is asked by the name of the question, and its answer comes through the callback,
  // not as a return value.
  impl_->AskDocument("hasServiceWorker", std::move(callback));
}

void Page::UnregisterServiceWorker(BoolCallback callback) {
  impl_->AskDocument("unregisterServiceWorker", std::move(callback));
}

bool Page::SavePage(const std::filesystem::path& path,
                    const std::filesystem::path& resources, SaveType type,
                    BoolCallback done) {
  return impl_->saves().Start(path, resources, type, std::move(done));
}

}  // namespace engine
