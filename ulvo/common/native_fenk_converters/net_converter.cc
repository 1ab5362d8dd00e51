#include "ulvo/common/native_fenk_converters/net_converter.h"

#include <node_buffer.h>

#include "native_fenk/dictionary.h"

namespace fenk {

v8::Local<v8::Value> Converter<net::RequestInfo>::ToV8(
    v8::Isolate* isolate, const net::RequestInfo& request) {
  return Dictionary::CreateEmpty(isolate)
      .Set("method", request.method)
      .Set("url", request.url)
      .Set("referrer", request.referrer)
      .GetHandle();
}

v8::Local<v8::Value> Converter<net::AuthChallenge>::ToV8(
    v8::Isolate* isolate, const net::AuthChallenge& challenge) {
  return Dictionary::CreateEmpty(isolate)
      .Set("isProxy", challenge.is_proxy)
      .Set("scheme", challenge.scheme)
      .Set("host", challenge.challenger.host)
      .Set("port", challenge.challenger.port)
      .Set("realm", challenge.realm)
      .GetHandle();
}

v8::Local<v8::Value> Converter<net::Certificate>::ToV8(
    v8::Isolate* isolate, const net::Certificate& certificate) {
  const std::string pem = certificate.ToPem();
  return Dictionary::CreateEmpty(isolate)
      .Set("data",
           node::Buffer::Copy(isolate, pem.data(), pem.size()).ToLocalChecked())
      .Set("issuerName", certificate.GetIssuerDisplayName())
      .GetHandle();
}

}  // namespace fenk
