/*
 * Delivers native events to script. Emit and EmitWithEvent in the header put the name and the
 * event first in the arguments; Dispatch then sets "sender", calls the wrapper's "emit" and reads
 * the listeners' verdict back from the event object. That object carries the answer, since the
 * result of "emit" itself is dropped.
 */
#include "native_fenk/event_emitter.h"

#include <tuple>

#include "native_fenk/callback.h"
#include "native_fenk/dictionary.h"
#include "platform/base/trace_event.h"

namespace fenk {
namespace {

constexpr char kDefaultPrevented[] = "defaultPrevented";

void PreventDefault(Arguments* args) {
  // The receiver is the event when script calls `event.preventDefault()`.
  Dictionary(args->isolate(), args->GetHolder()).Set(kDefaultPrevented, true);
}

}  // namespace

void CallEmitWithArgs(v8::Isolate* isolate, v8::Local<v8::Object> object,
                      std::vector<v8::Local<v8::Value>> arguments) {
  constexpr auto kCategory = base::TraceCategory::kScript;
  // The event name is converted only while tracing is on. It is the first argument, so `arguments`
  // must not be empty.
  const base::TraceScope trace(kCategory,
                               base::TraceLog::IsEnabled(kCategory)
                                   ? V8ToString(isolate, arguments.front())
                                   : "");
  v8::Local<v8::Function> emit;
  if (Dictionary(isolate, object).Get("emit", &emit)) {
    CallScript(isolate, emit, object, arguments);
  }
}

v8::Local<v8::Object> EventEmitter::CreateEventObject(v8::Isolate* isolate) {
  // One template per thread, because an Eternal belongs to a single isolate; the events made from
  // it are new each time.
  thread_local v8::Eternal<v8::ObjectTemplate> cached;
  if (cached.IsEmpty()) {
    const auto shape = v8::ObjectTemplate::New(isolate);
    shape->Set(isolate, "preventDefault",
               CreateFunctionTemplate(isolate, PreventDefault));
    cached.Set(isolate, shape);
  }
  return cached.Get(isolate)
      ->NewInstance(isolate->GetCurrentContext())
      .ToLocalChecked();
}

v8::Local<v8::Object> EventEmitter::CreateCustomEvent(
    v8::Isolate* isolate, v8::Local<v8::Object> custom) {
  const auto event = CreateEventObject(isolate);
  // `custom` becomes the prototype, so its properties show through while "preventDefault" stays
  // the event's own.
  std::ignore = event->SetPrototype(isolate->GetCurrentContext(), custom);
  return event;
}

bool EventEmitter::Dispatch(v8::Local<v8::Object> event,
                            std::vector<v8::Local<v8::Value>> arguments) {
  const auto wrapper = GetWrapper();
  if (wrapper.IsEmpty()) return false;
  // Holds its own copy of the isolate pointer, so that the read after the emit needs nothing from
  // the emitter.
  Dictionary fields(isolate(), event);
  fields.Set("sender", wrapper);
  CallEmitWithArgs(isolate(), wrapper, std::move(arguments));

  // `this` may be gone by now.
  v8::Local<v8::Value> prevented;
  // No listener objected if the key is absent. Otherwise truthiness decides, so a listener that
  // sets `defaultPrevented = 1` also prevents the default.
  return fields.Get(kDefaultPrevented, &prevented) &&
         prevented->BooleanValue(fields.isolate());
}

}  // namespace fenk
