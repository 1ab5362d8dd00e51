#include "ulvo/browser/api/ulvo_api_web_contents.h"

#include "native_fenk/v8_value_converter.h"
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
  builder.MakeDestroyable()
      .SetMethod("_loadURL", &WebContents::LoadURL)
      .SetMethod("_getURL", &WebContents::GetURL)
      .SetMethod("getTitle", &WebContents::GetTitle)
      .SetMethod("isLoading", &WebContents::IsLoading)
      .SetMethod("isGuest", &WebContents::IsGuest)
      .SetMethod("_executeJavaScript", &WebContents::ExecuteJavaScript)
      .SetMethod("_send", &WebContents::SendIPCMessage)
      .SetMethod("getWebPreferences", &WebContents::GetWebPreferences)
      .SetMethod("getOwnerBrowserWindow", &WebContents::GetOwnerBrowserWindow)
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
  InitWithWebContents(
      std::make_unique<engine::Page>(session.browser_context()));
  StandFor(*GetWebContents());
  page()->EmplaceUserData<WebContentsPreferences>(options);
}

WebContents::WebContents(engine::Page& page) : type_(REMOTE) { StandFor(page); }

// The page goes after the observer base has, and so without an event.
WebContents::~WebContents() = default;

void WebContents::StandFor(engine::Page& page) {
  Observe(&page);
  AttachAsUserData(&page);
  page.SetUserAgentOverride(
      static_cast<UlvoBrowserContext&>(page.browser_context()).GetUserAgent());
}

void WebContents::LoadURL(const base::Url& url,
                          const fenk::Dictionary& options) {
  if (page()) page()->LoadURL({.url = url});
}

base::Url WebContents::GetURL() const {
  return page() ? page()->GetURL() : base::Url();
}

std::string WebContents::GetTitle() const {
  return page() ? page()->GetTitle() : "";
}

bool WebContents::IsLoading() const { return page() && page()->IsLoading(); }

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

void WebContents::CloseContents(engine::Page& page) {
  const auto alive = weak_factory_.GetWeakPtr();
  Emit("close");
  if (alive && type_ == BROWSER_WINDOW && GetOwnerWindow()) {
    GetOwnerWindow()->CloseContents();
  }
}

void WebContents::DidFinishLoad(bool is_main_frame) {
  const auto alive = weak_factory_.GetWeakPtr();
  Emit("did-frame-finish-load", is_main_frame);
  if (alive && is_main_frame) Emit("did-finish-load");
}

void WebContents::DidFailProvisionalLoad(const engine::LoadError& error) {
  Emit("did-fail-provisional-load", error.code, error.description, error.url);
}

void WebContents::DidFailLoad(const engine::LoadError& error) {
  Emit("did-fail-load", error.code, error.description, error.url);
}

void WebContents::TitleWasSet(const std::string& title, bool explicit_set) {
  Emit("-page-title-updated", title, explicit_set);
}

void WebContents::PageDestroyed() {
  const auto alive = weak_factory_.GetWeakPtr();
  Emit("destroyed");
  if (alive) RemoveFromWeakMap();
}

}  // namespace ulvo::api
