// Input that script makes up for a page, from plain objects such as
// {type: "mouseDown", x, y, button: "left", modifiers: ["shift"]}. Names of
// types, modifiers, buttons and keys are matched without regard to case; one
// that matches nothing is ignored, but a required field that is missing or of
// another type fails the conversion.

#pragma once

#include "native_fenk/converter.h"
#include "platform/engine/input_event.h"

namespace fenk {

// The type that a value names, or kUndefined.
int InputEventTypeFromV8(v8::Isolate* isolate, v8::Local<v8::Value> value);

template <>
struct Converter<engine::MouseEvent> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     engine::MouseEvent* out);
};

template <>
struct Converter<engine::MouseWheelEvent> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     engine::MouseWheelEvent* out);
};

template <>
struct Converter<engine::KeyboardEvent> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     engine::KeyboardEvent* out);
};

}  // namespace fenk
