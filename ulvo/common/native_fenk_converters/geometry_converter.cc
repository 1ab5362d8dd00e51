#include "ulvo/common/native_fenk_converters/geometry_converter.h"

#include <algorithm>

#include "native_fenk/dictionary.h"

namespace fenk {

v8::Local<v8::Value> Converter<base::Point>::ToV8(v8::Isolate* isolate,
                                                  const base::Point& value) {
  return Dictionary::CreateSimple(isolate)
      .Set("x", value.x)
      .Set("y", value.y)
      .GetHandle();
}

bool Converter<base::Point>::FromV8(v8::Isolate* isolate,
                                    v8::Local<v8::Value> value,
                                    base::Point* out) {
  Dictionary fields;
  base::Point point;
  if (!ConvertFromV8(isolate, value, &fields) || !fields.Get("x", &point.x) ||
      !fields.Get("y", &point.y)) {
    return false;
  }
  *out = point;
  return true;
}

v8::Local<v8::Value> Converter<base::Size>::ToV8(v8::Isolate* isolate,
                                                 const base::Size& value) {
  return Dictionary::CreateSimple(isolate)
      .Set("width", value.width)
      .Set("height", value.height)
      .GetHandle();
}

bool Converter<base::Size>::FromV8(v8::Isolate* isolate,
                                   v8::Local<v8::Value> value,
                                   base::Size* out) {
  Dictionary fields;
  base::Size size;
  if (!ConvertFromV8(isolate, value, &fields) ||
      !fields.Get("width", &size.width) ||
      !fields.Get("height", &size.height)) {
    return false;
  }
  *out = {std::max(size.width, 0), std::max(size.height, 0)};
  return true;
}

v8::Local<v8::Value> Converter<base::Rect>::ToV8(v8::Isolate* isolate,
                                                 const base::Rect& value) {
  return Dictionary::CreateSimple(isolate)
      .Set("x", value.x)
      .Set("y", value.y)
      .Set("width", value.width)
      .Set("height", value.height)
      .GetHandle();
}

bool Converter<base::Rect>::FromV8(v8::Isolate* isolate,
                                   v8::Local<v8::Value> value,
                                   base::Rect* out) {
  base::Point origin;
  base::Size size;
  if (!ConvertFromV8(isolate, value, &origin) ||
      !ConvertFromV8(isolate, value, &size)) {
    return false;
  }
  *out = {origin.x, origin.y, size.width, size.height};
  return true;
}

}  // namespace fenk
