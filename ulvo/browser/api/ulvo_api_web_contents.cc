#include "ulvo/browser/api/ulvo_api_web_contents.h"

#include "native_fenk/v8_value_converter.h"
#include "platform/base/browser_threads.h"
#include "platform/net/url_request_context.h"
#include "ulvo/browser/api/ulvo_api_session.h"
#include "ulvo/browser/api/ulvo_api_window.h"
#include "ulvo/browser/api/wrap_hook.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/web_contents_preferences.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

fenk::Handle<Session> ChooseSession(const fenk::Dictionary& options) {
  if (fenk::Handle<Session> session; options.Get("session", &session))
    return session;

  constexpr std::string_view kPersistPrefix = "persist:";
  std::string partition = options.GetOr("partition", std::string());
  const bool is_persistent = partition.starts_with(kPersistPrefix);
  const bool in_memory = !is_persistent && !partition.empty();
  if (is_persistent) partition.erase(0, kPersistPrefix.size());
  return Session::FromPartition(options.isolate(), partition, in_memory);
}

fenk::Handle<WebContents> CreateFromScript(fenk::Arguments* args,
                                           const fenk::Dictionary& options) {
  if (Browser::Get().IsReady())
    return WebContents::Create(args->isolate(), options);
  args->ThrowError("Cannot create WebContents before app is ready");
  return {};
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("create", CreateFromScript)
      .SetMethod("_setWrapWebContents", WrapHook<WebContents>::Set);
}

const BuiltinModule kModule("ulvo_browser_web_contents", Initialize);

}  // namespace

void WebContents::BuildPrototype(
    fenk::ObjectTemplateBuilder<WebContents> builder) {
  using engine::Page;
  using enum engine::EditCommand;
  builder.MakeDestroyable()
      .SetMethod("getId", &WebContents::GetID)
      .SetMethod("equal", &WebContents::Equal)
      .SetMethod("_loadURL", &WebContents::LoadURL)
      .SetMethod("downloadURL", &WebContents::DownloadURL)
      .SetMethod("_getURL", &WebContents::CallPage<&Page::GetURL>)
      .SetMethod("getTitle", &WebContents::CallPage<&Page::GetTitle>)
      .SetMethod("isLoading", &WebContents::CallPage<&Page::IsLoading>)
      .SetMethod("isWaitingForResponse",
                 &WebContents::CallPage<&Page::IsWaitingForResponse>)
      .SetMethod("_stop", &WebContents::CallPage<&Page::Stop>)
      .SetMethod("_goBack", &WebContents::CallPageWith<&Page::GoToOffset, -1>)
      .SetMethod("_goForward", &WebContents::CallPageWith<&Page::GoToOffset, 1>)
      .SetMethod("_goToOffset", &WebContents::CallPage<&Page::GoToOffset, int>)
      .SetMethod("isCrashed", &WebContents::CallPage<&Page::IsCrashed>)
      .SetMethod("setUserAgent", &WebContents::SetUserAgent)
      .SetMethod("getUserAgent",
                 &WebContents::CallPage<&Page::GetUserAgentOverride>)
      .SetMethod("insertCSS",
                 &WebContents::CallPage<&Page::InsertCSS, std::string>)
      .SetMethod("setAudioMuted",
                 &WebContents::CallPage<&Page::SetAudioMuted, bool>)
      .SetMethod("isAudioMuted", &WebContents::CallPage<&Page::IsAudioMuted>)
      .SetMethod("undo", &WebContents::CallPageWith<&Page::Edit, kUndo>)
      .SetMethod("redo", &WebContents::CallPageWith<&Page::Edit, kRedo>)
      .SetMethod("cut", &WebContents::CallPageWith<&Page::Edit, kCut>)
      .SetMethod("copy", &WebContents::CallPageWith<&Page::Edit, kCopy>)
      .SetMethod("paste", &WebContents::CallPageWith<&Page::Edit, kPaste>)
      .SetMethod("pasteAndMatchStyle",
                 &WebContents::CallPageWith<&Page::Edit, kPasteAndMatchStyle>)
      .SetMethod("delete", &WebContents::CallPageWith<&Page::Edit, kDelete>)
      .SetMethod("selectAll",
                 &WebContents::CallPageWith<&Page::Edit, kSelectAll>)
      .SetMethod("unselect", &WebContents::CallPageWith<&Page::Edit, kUnselect>)
      .SetMethod("replace",
                 &WebContents::CallPage<&Page::ReplaceSelection, std::string>)
      .SetMethod("replaceMisspelling",
                 &WebContents::CallPage<&Page::ReplaceSelection, std::string>)
      .SetMethod("focus", &WebContents::CallPage<&Page::Focus>)
      .SetMethod("tabTraverse",
                 &WebContents::CallPage<&Page::FocusThroughTabTraversal, bool>)
      .SetMethod("hasServiceWorker",
                 &WebContents::AskServiceWorkers<&Page::HasServiceWorker>)
      .SetMethod(
          "unregisterServiceWorker",
          &WebContents::AskServiceWorkers<&Page::UnregisterServiceWorker>)
      .SetMethod("isGuest", &WebContents::IsGuest)
      .SetMethod("sendInputEvent", &WebContents::SendInputEvent)
      .SetMethod("beginFrameSubscription", &WebContents::BeginFrameSubscription)
      .SetMethod("endFrameSubscription", &WebContents::EndFrameSubscription)
      .SetMethod("savePage", &WebContents::SavePage)
      .SetMethod("setSize", &WebContents::SetSize)
      .SetMethod("setAllowTransparency", &WebContents::SetAllowTransparency)
      .SetMethod("print", &WebContents::Print)
      .SetMethod("_printToPDF", &WebContents::PrintToPDF)
      .SetMethod("_executeJavaScript", &WebContents::ExecuteJavaScript)
      .SetMethod("_send", &WebContents::SendIPCMessage)
      .SetMethod("getWebPreferences", &WebContents::GetWebPreferences)
      .SetMethod("getOwnerBrowserWindow", &WebContents::GetOwnerBrowserWindow)
      .SetMethod("openDevTools", &WebContents::OpenDevTools)
      .SetMethod("closeDevTools", &WebContents::CloseDevTools)
      .SetMethod("isDevToolsOpened", &WebContents::IsDevToolsOpened)
      .SetMethod("toggleDevTools", &WebContents::ToggleDevTools)
      .SetMethod("inspectElement", &WebContents::InspectElement)
      .SetMethod("inspectServiceWorker", &WebContents::InspectServiceWorker)
      .SetMethod("enableDeviceEmulation", &WebContents::EnableDeviceEmulation)
      .SetMethod("disableDeviceEmulation", &WebContents::DisableDeviceEmulation)
      .SetMethod("addWorkSpace", &WebContents::AddWorkSpace)
      .SetMethod("removeWorkSpace", &WebContents::RemoveWorkSpace)
      .SetProperty("devToolsWebContents",
                   &WebContents::GetDevToolsWebContentsObject)
      .SetProperty("session", &WebContents::GetSession);
}

fenk::Handle<WebContents> WebContents::Create(v8::Isolate* isolate,
                                              const fenk::Dictionary& options) {
  const auto session = ChooseSession(options);
  if (!session) return {};
  return WrapHook<WebContents>::CreateHandle(
      isolate, std::make_unique<WebContents>(*session.get(), options));
}

fenk::Handle<WebContents> WebContents::CreateFrom(v8::Isolate* isolate,
                                                  engine::Page& page) {
  if (WebContents* existing = FromWrappedClass(isolate, &page))
    return fenk::Handle<WebContents>(existing->GetWrapper());
  return WrapHook<WebContents>::CreateHandle(
      isolate, std::make_unique<WebContents>(page));
}

WebContents::WebContents(Session& session, const fenk::Dictionary& options)
    : type_(options.GetOr("isGuest", false) ? WEB_VIEW : BROWSER_WINDOW),
      session_(options.isolate(), session.GetWrapper()) {
  WebContentsPreferences preferences(options);
  InitWithWebContents(std::make_unique<engine::Page>(
      session.browser_context(), preferences.ReachesNode()));
  StandFor(*GetWebContents());
  managed_web_contents()->view().SetDelegate(this);
  if (type_ == WEB_VIEW) {
    page()->CaptureConsole();
    guest_delegate_ = std::make_unique<WebViewGuestDelegate>();
    page()->SetGuestDelegate(guest_delegate_.get());
    guest_delegate_->Initialize(*this);
    // A guest is shown in the window of the page that embeds it.
    WebContents* embedder = nullptr;
    if (options.Get("embedder", &embedder) && embedder->page()) {
      if (NativeWindow* const window = embedder->GetOwnerWindow())
        SetOwnerWindow(window);
    }
  }
  page()->EmplaceUserData<WebContentsPreferences>(std::move(preferences));
}

WebContents::WebContents(engine::Page& page) : type_(REMOTE) { StandFor(page); }

WebContents::~WebContents() {
  // Any other page goes after the observer base has, and so without an event.
  if (type_ != WEB_VIEW) return;
  if (page()) guest_delegate_->Destroy();
  DestroyWebContents();
}

void WebContents::StandFor(engine::Page& page) {
  Observe(&page);
  AttachAsUserData(&page);
  page.SetUserAgentOverride(
      static_cast<UlvoBrowserContext&>(page.browser_context()).GetUserAgent());
}

void WebContents::LoadURL(const base::Url& url,
                          const fenk::Dictionary& options) {
  // Reading an option may run script.
  const auto alive = weak_factory_.GetWeakPtr();
  const engine::Page::LoadParams params = {
      .url = url,
      .referrer = options.GetOr("httpReferrer", base::Url()),
      .extra_headers = options.GetOr("extraHeaders", std::string())};
  if (std::string agent; options.Get("userAgent", &agent) && alive)
    SetUserAgent(agent);
  if (alive && page()) page()->LoadURL(params);
}

void WebContents::DownloadURL(const base::Url& url) {
  if (page()) page()->DownloadURL(url);
}

void WebContents::SetUserAgent(const std::string& user_agent) {
  if (!page()) return;
  page()->SetUserAgentOverride(user_agent);
  // The other pages of the session keep theirs, but not in their requests.
  base::IoThread()->PostTask(
      [context = page()->browser_context().GetRequestContext(), user_agent] {
        context->user_agent_override = user_agent;
      });
}

template <auto kMethod>
void WebContents::AskServiceWorkers(engine::Page::BoolCallback callback) {
  if (page()) {
    (page()->*kMethod)(std::move(callback));
  } else {
    base::TaskRunner::Current()->PostTask(std::bind_front(callback, false));
  }
}

namespace {

// A dimension below 0 counts as 0.
std::optional<base::Size> GetSize(const fenk::Dictionary& options,
                                  const char* key) {
  fenk::Dictionary size;
  if (!options.Get(key, &size)) return std::nullopt;
  return base::Size{std::max(size.GetOr("width", 0), 0),
                    std::max(size.GetOr("height", 0), 0)};
}

}  // namespace

void WebContents::SetSize(const fenk::Dictionary& options) {
  if (!guest_delegate_ || !page()) return;
  WebViewGuestDelegate::SizeParameters parameters;
  if (bool enable; options.Get("enableAutoSize", &enable))
    parameters.enable_auto_size = enable;
  parameters.min_size = GetSize(options, "min");
  parameters.max_size = GetSize(options, "max");
  parameters.normal_size = GetSize(options, "normal");
  // Reading an option may have run script.
  if (page()) guest_delegate_->SetSize(parameters);
}

void WebContents::SetAllowTransparency(bool allow) {
  if (guest_delegate_ && page()) guest_delegate_->SetAllowTransparency(allow);
}

v8::Local<v8::Value> WebContents::GetWebPreferences(
    v8::Isolate* isolate) const {
  auto* preferences =
      page() ? WebContentsPreferences::FromWebContents(*page()) : nullptr;
  if (!preferences) return {};
  return fenk::ConvertToV8(isolate, preferences->web_preferences());
}

v8::Local<v8::Value> WebContents::GetOwnerBrowserWindow(
    v8::Isolate* isolate) const {
  return NativeWindowToScriptObject(isolate, GetOwnerWindow());
}

}  // namespace ulvo::api
