// The events of `app` about certificates and logins.

#include <node_buffer.h>

#include "native_fenk/callback.h"
#include "platform/net/net_errors.h"
#include "ulvo/browser/api/ulvo_api_app.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/login_handler.h"
#include "ulvo/common/native_fenk_converters/net_converter.h"

namespace ulvo::api {
namespace {

// An argument of an event: the page object, or null.
struct PageArgument {
  engine::Page* page;
};

// A listener may answer and still not prevent the default answer.
template <typename Answer>
std::function<void(Answer)> FirstAnswerOnly(std::function<void(Answer)> done) {
  return [pending = std::make_shared<decltype(done)>(done)](Answer answer) {
    if (const auto done = std::exchange(*pending, nullptr)) done(answer);
  };
}

std::string GetCertificateData(const fenk::Dictionary& certificate) {
  v8::Local<v8::Value> data;
  if (certificate.Get("data", &data) && node::Buffer::HasInstance(data)) {
    return {node::Buffer::Data(data), node::Buffer::Length(data)};
  }
  return certificate.GetOr("data", std::string());
}

}  // namespace
}  // namespace ulvo::api

template <>
struct fenk::Converter<ulvo::api::PageArgument> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   ulvo::api::PageArgument argument) {
    if (!argument.page) return v8::Null(isolate);
    return ConvertToV8(
        isolate, ulvo::api::WebContents::CreateFrom(isolate, *argument.page));
  }
};

namespace ulvo::api {

void App::AllowCertificateError(engine::Page* page, const base::Url& url,
                                int error, const net::Certificate& certificate,
                                std::function<void(bool)> done) {
  const auto answer = FirstAnswerOnly(std::move(done));
  if (!Emit("certificate-error", PageArgument{page}, url,
            net::ErrorToString(error), certificate, answer)) {
    answer(false);
  }
}

void App::SelectClientCertificate(
    engine::Page* page, const net::HostPort& server,
    const std::vector<net::Certificate>& certificates,
    net::ClientCertificateCallback done) {
  const auto answer = FirstAnswerOnly(std::move(done));
  const std::function callback = [answer](fenk::Arguments* args) {
    fenk::Dictionary chosen;
    if (args->Length() > 1 || !args->GetNext(&chosen))
      return args->ThrowError();
    answer(net::Certificate::Parse(GetCertificateData(chosen)));
  };
  if (!Emit("select-client-certificate", PageArgument{page}, server.ToString(),
            certificates, callback)) {
    answer(certificates.front());
  }
}

void App::OnLogin(const std::shared_ptr<LoginHandler>& handler) {
  const std::function callback = [handler](fenk::Arguments* args) {
    net::AuthCredentials credentials;
    if (args->GetNext(&credentials.username) &&
        args->GetNext(&credentials.password)) {
      handler->Login(credentials);
    } else {
      handler->CancelAuth();
    }
  };
  if (!Emit("login", PageArgument{handler->GetWebContents()},
            handler->request(), handler->auth_info(), callback)) {
    handler->CancelAuth();
  }
}

}  // namespace ulvo::api
