// Accelerators from their text, such as "Ctrl+Shift+Z".

#pragma once

#include "native_fenk/converter.h"
#include "ulvo/common/accelerator_util.h"

namespace fenk {

template <>
struct Converter<desktop::Accelerator> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     desktop::Accelerator* out) {
    if (!value->IsString()) return false;
    const auto parsed = ulvo::ParseAccelerator(V8ToString(isolate, value));
    if (parsed) *out = *parsed;
    return parsed.has_value();
  }
};

}  // namespace fenk
