#include "ulvo/browser/api/ulvo_api_session.h"

#include "native_fenk/callback.h"
#include "ulvo/browser/api/ulvo_api_cookies.h"
#include "ulvo/browser/api/wrap_hook.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("fromPartition", Session::FromPartition)
      .SetMethod("_setWrapSession", WrapHook<Session>::Set);
}

const BuiltinModule kModule("ulvo_browser_session", Initialize);

}  // namespace

void Session::BuildPrototype(fenk::ObjectTemplateBuilder<Session> builder) {
  builder.MakeDestroyable()
      .SetMethod("resolveProxy", &Session::ResolveProxy)
      .SetMethod("clearCache", &Session::ClearCache)
      .SetMethod("clearStorageData", &Session::ClearStorageData)
      .SetMethod("setProxy", &Session::SetProxy)
      .SetMethod("setDownloadPath", &Session::SetDownloadPath)
      .SetMethod("enableNetworkEmulation", &Session::EnableNetworkEmulation)
      .SetMethod("disableNetworkEmulation", &Session::DisableNetworkEmulation)
      .SetMethod("setCertificateVerifyProc", &Session::SetCertVerifyProc)
      .SetProperty("cookies", &Session::GetCookies);
}

fenk::Handle<Session> Session::FromPartition(v8::Isolate* isolate,
                                             const std::string& partition,
                                             bool in_memory) {
  auto context = UlvoBrowserContext::From(partition, in_memory);
  if (Session* existing = FromWrappedClass(isolate, context.get())) {
    return fenk::Handle<Session>(existing->GetWrapper());
  }
  return WrapHook<Session>::CreateHandle(
      isolate, std::make_unique<Session>(std::move(context)));
}

Session::Session(std::shared_ptr<UlvoBrowserContext> context)
    : browser_context_(std::move(context)) {
  AttachAsUserData(browser_context_.get());
  browser_context_->GetDownloadManager().observers().AddObserver(this);
}

Session::~Session() {
  browser_context_->GetDownloadManager().observers().RemoveObserver(this);
}

v8::Local<v8::Value> Session::GetCookies(v8::Isolate* isolate) {
  if (cookies_.IsEmpty()) {
    cookies_.Reset(isolate, Cookies::Create(isolate, *browser_context_).ToV8());
  }
  return cookies_.Get(isolate);
}

}  // namespace ulvo::api
