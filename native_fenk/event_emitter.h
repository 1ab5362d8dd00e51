// Events from native objects to script. They go through the script method
// "emit", which the script library gives to every emitting object.
//
// A listener may destroy the emitter: code that goes on after an emit must
// first check, through a weak pointer, that its object still exists.

#pragma once

#include <string_view>

#include "native_fenk/converter.h"
#include "native_fenk/locker.h"
#include "native_fenk/wrappable.h"

namespace fenk {

// Calls `object.emit(...arguments)`, if there is such a method.
void CallEmitWithArgs(v8::Isolate* isolate, v8::Local<v8::Object> object,
                      std::vector<v8::Local<v8::Value>> arguments);

template <typename... Args>
void EmitEvent(v8::Isolate* isolate, v8::Local<v8::Object> object,
               std::string_view name, const Args&... args) {
  CallEmitWithArgs(isolate, object,
                   {StringToV8(isolate, name), ConvertToV8(isolate, args)...});
}

class EventEmitter : public Wrappable {
 public:
  // Emits `name` with a plain event object and `args`, and answers whether a
  // listener prevented the default. Without a wrapper it does nothing.
  template <typename... Args>
  bool Emit(std::string_view name, const Args&... args) {
    if (!isolate()) return false;
    Locker locker(isolate());
    if (GetWrapper().IsEmpty()) return false;
    v8::Context::Scope scope(GetWrapper()->GetCreationContextChecked());
    return EmitWithEvent(name, CreateEventObject(isolate()), args...);
  }

  // The same with an event object of the caller's, whose "sender" is set here.
  // The caller holds a Locker.
  template <typename... Args>
  bool EmitWithEvent(std::string_view name, v8::Local<v8::Object> event,
                     const Args&... args) {
    v8::Isolate* const isolate = event->GetIsolate();
    return Dispatch(event, {StringToV8(isolate, name), event,
                            ConvertToV8(isolate, args)...});
  }

  // An object with "preventDefault".
  static v8::Local<v8::Object> CreateEventObject(v8::Isolate* isolate);
  // The same, inheriting the properties of `custom`.
  static v8::Local<v8::Object> CreateCustomEvent(v8::Isolate* isolate,
                                                 v8::Local<v8::Object> custom);

 private:
  bool Dispatch(v8::Local<v8::Object> event,
                std::vector<v8::Local<v8::Value>> arguments);
};

}  // namespace fenk
