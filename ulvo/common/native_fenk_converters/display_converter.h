// A display as a plain object, for script only.

#pragma once

#include "native_fenk/dictionary.h"
#include "platform/desktop/screen.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"

namespace fenk {

template <>
struct Converter<desktop::Display> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const desktop::Display& display) {
    return Dictionary::CreateSimple(isolate)
        .Set("id", display.id)
        .Set("bounds", display.bounds)
        .Set("workArea", display.work_area)
        .Set("size", display.bounds.size())
        .Set("workAreaSize", display.work_area.size())
        .Set("scaleFactor", display.scale_factor)
        .Set("rotation", display.rotation_degrees)
        .Set("touchSupport",
             display.has_touch_support ? "available" : "unavailable")
        .GetHandle();
  }
};

}  // namespace fenk
