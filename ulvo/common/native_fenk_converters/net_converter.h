// Requests, authentication challenges and certificates, to script only.

#pragma once

#include "native_fenk/converter.h"
#include "platform/net/network_prompts.h"

namespace fenk {

template <>
struct Converter<net::RequestInfo> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const net::RequestInfo& request);
};

template <>
struct Converter<net::AuthChallenge> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const net::AuthChallenge& challenge);
};

template <>
struct Converter<net::Certificate> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const net::Certificate& certificate);
};

}  // namespace fenk
