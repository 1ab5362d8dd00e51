// What "savePage" takes and gives: the save type by its name, compared without
// regard to case, and the outcome that its callback hears, null once the page
// is saved or else an Error "Fail to save page".

#pragma once

#include "native_fenk/converter.h"
#include "platform/engine/page.h"

namespace ulvo::api {

struct SavePageOutcome {
  bool saved;
};

}  // namespace ulvo::api

namespace fenk {

template <>
struct Converter<engine::SaveType> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     engine::SaveType* out);
};

template <>
struct Converter<ulvo::api::SavePageOutcome> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   ulvo::api::SavePageOutcome outcome);
};

}  // namespace fenk
