// How a BrowserWindow comes and goes. Its methods have a file of their own.

#include "ulvo/browser/api/ulvo_api_window.h"

#include "ulvo/browser/api/dashed_option_keys.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/browser.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

fenk::Dictionary GetWebPreferences(const fenk::Dictionary& options) {
  auto preferences = options.GetOr(
      "webPreferences", fenk::Dictionary::CreateEmpty(options.isolate()));
  for (const char* key : {"nodeIntegration", "preload", "zoomFactor"}) {
    if (v8::Local<v8::Value> value; options.Get(key, &value)) {
      preferences.Set(key, value);
    }
  }
  return preferences;
}

void Initialize(fenk::Dictionary exports) {
  exports.Set(Window::kClassName,
              fenk::CreateConstructor<Window>(exports.isolate())
                  .SetMethod("fromId", Window::FromWeakMapID)
                  .SetMethod("getAllWindows", Window::GetAll));
}

const BuiltinModule kModule("ulvo_browser_window", Initialize);

}  // namespace

std::unique_ptr<Window> Window::New(fenk::Arguments* args) {
  if (!Browser::Get().IsReady()) {
    args->ThrowError("Cannot create BrowserWindow before app is ready");
    return nullptr;
  }
  if (args->Length() > 1) {
    args->ThrowError();
    return nullptr;
  }
  v8::Isolate* const isolate = args->isolate();
  auto options = fenk::Dictionary::CreateEmpty(isolate);
  args->GetNext(&options);
  ConvertDashedOptionKeys(isolate, options.GetHandle());

  const auto contents =
      WebContents::Create(isolate, GetWebPreferences(options));
  if (!contents || !contents->managed_web_contents()) {
    args->ThrowError("Cannot create the page of the BrowserWindow");
    return nullptr;
  }
  fenk::Dictionary(isolate, contents.ToV8())
      .Set("browserWindowOptions", options);
  return std::make_unique<Window>(*contents.get(), options);
}

Window::Window(WebContents& contents, const fenk::Dictionary& options)
    : web_contents_(options.isolate(), contents.GetWrapper()),
      window_(NativeWindow::Create(contents.managed_web_contents(), options)) {
  contents.SetOwnerWindow(window_.get());
  window_->ApplyOptions(options);
  window_->AddObserver(this);
  AttachAsUserData(window_.get());
}

Window::~Window() {
  window_->CloseContents();
  // In case a listener is destroying this object while the window closes.
  OnWindowClosed();
  // The native window may be on the stack.
  base::TaskRunner::Current()->PostNonNestableTask(
      [doomed = std::shared_ptr(std::move(window_))] {});
}

void Window::OnWindowClosed() {
  if (has_emitted_closed_) return;
  const auto alive = weak_factory_.GetWeakPtr();
  DestroyPage();
  if (!alive) return;

  has_emitted_closed_ = true;
  menu_.Reset();
  RemoveFromWeakMap();
  window_->RemoveObserver(this);
  MarkDestroyed();
  const base::Closure destroy = GetDestroyClosure();
  Emit("closed");
  base::TaskRunner::Current()->PostNonNestableTask(destroy);
}

void Window::DestroyPage() {
  fenk::Locker locker(isolate());
  const fenk::Handle<WebContents> contents(GetWebContents(isolate()));
  if (contents) contents->DestroyWebContents();
}

v8::Local<v8::Value> NativeWindowToScriptObject(v8::Isolate* isolate,
                                                NativeWindow* window) {
  return fenk::ConvertToV8(isolate, Window::FromWrappedClass(isolate, window));
}

}  // namespace ulvo::api
