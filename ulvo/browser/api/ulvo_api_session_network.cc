// The methods of a session about proxies and certificates.

#include "native_fenk/callback.h"
#include "platform/base/browser_threads.h"
#include "platform/net/net_errors.h"
#include "ulvo/browser/api/ulvo_api_session.h"
#include "ulvo/common/native_fenk_converters/net_converter.h"

namespace ulvo::api {

void Session::SetProxy(const std::string& config, const base::Closure& done) {
  base::IoThread()->PostTaskAndReply(
      [context = browser_context_->GetRequestContext(), config] {
        // "localhost:8080" is a URL too, but none that could be fetched.
        const base::Url url(config);
        if (url.is_valid() && context->job_factory->IsHandledURL(url)) {
          context->proxy_service->SetConfig(net::PacScript{url});
        } else {
          context->proxy_service->SetConfig(net::ProxyRules(config));
        }
      },
      done);
}

void Session::ResolveProxy(const base::Url& url,
                           const std::function<void(std::string)>& done) {
  base::IoThread()->PostTask(
      [context = browser_context_->GetRequestContext(), url,
       answer = base::BindPostTask(base::UiThread(), done)] {
        context->proxy_service->ResolveProxy(
            url, [answer](int error, const net::ProxyList& proxies) {
              answer(error == net::OK ? net::ToPacString(proxies) : "");
            });
      });
}

void Session::SetCertVerifyProc(v8::Local<v8::Value> value,
                                fenk::Arguments* args) {
  UlvoCertVerifier::VerifyProc proc;
  if (!value->IsNull() && !fenk::ConvertFromV8(args->isolate(), value, &proc)) {
    return args->ThrowError("Must pass null or function");
  }
  browser_context_->cert_verifier().SetVerifyProc(std::move(proc));
  // An open connection would carry new requests past the new judge.
  base::IoThread()->PostTask([context = browser_context_->GetRequestContext()] {
    context->connections.reset();
  });
}

}  // namespace ulvo::api
