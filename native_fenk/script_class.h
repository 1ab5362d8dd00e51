// Gives a Wrappable subclass its script class, declared as a table:
//
//   class Counter : public fenk::Wrappable {
//    public:
//     static constexpr char kClassName[] = "Counter";
//     static void BuildPrototype(fenk::ObjectTemplateBuilder<Counter> builder)
//     {
//       builder.MakeDestroyable()
//           .SetMethod("add", &Counter::Add)
//           .SetProperty("total", &Counter::total);
//     }
//     // Only if script may write `new Counter(...)`. Null means it has thrown.
//     static std::unique_ptr<Counter> New(fenk::Arguments* args);
//   };
//
// Native code makes instances with CreateHandle, and a module exports the
// constructor from CreateConstructor. `Counter*` converts in both directions.
//
// A class with a constructor has its members on its prototype. Any other has
// them on each instance, whose prototype the script library is free to replace.

#pragma once

#include <concepts>
#include <memory>

#include "native_fenk/dictionary.h"
#include "native_fenk/function_template.h"
#include "native_fenk/wrappable.h"

namespace fenk {

template <typename T>
class ObjectTemplateBuilder;

template <typename T>
concept ConstructibleFromScript = requires(Arguments* args) {
  T::New(args);
};

namespace internal {

using Factory = std::unique_ptr<Wrappable> (*)(Arguments*);

// `factory` is null for a class that script cannot construct.
v8::Local<v8::FunctionTemplate> CreateClassTemplate(v8::Isolate* isolate,
                                                    std::string_view name,
                                                    Factory factory);

// Whether the receiver counts as destroyed: it is a dead instance of `type`, or
// no wrapper of any kind.
bool IsDestroyed(Arguments* args, v8::Local<v8::FunctionTemplate> type);

// Throws and answers null unless the receiver is a live instance of `type`.
Wrappable* GetReceiver(Arguments* args, v8::Local<v8::FunctionTemplate> type);

// The template of T's class, which is also what tells its instances from all
// other objects. A thread runs one isolate, and so has one template.
template <typename T>
v8::Local<v8::FunctionTemplate> GetClassTemplate(v8::Isolate* isolate) {
  thread_local v8::Eternal<v8::FunctionTemplate> cached;
  if (!cached.IsEmpty()) return cached.Get(isolate);

  Factory factory = nullptr;
  if constexpr (ConstructibleFromScript<T>) {
    factory = [](Arguments* args) -> std::unique_ptr<Wrappable> {
      return T::New(args);
    };
  }
  const auto type = CreateClassTemplate(isolate, T::kClassName, factory);
  cached.Set(isolate, type);
  T::BuildPrototype(ObjectTemplateBuilder<T>(
      isolate, factory ? type->PrototypeTemplate() : type->InstanceTemplate()));
  return type;
}

}  // namespace internal

template <typename T>
class ObjectTemplateBuilder {
 public:
  ObjectTemplateBuilder(v8::Isolate* isolate,
                        v8::Local<v8::ObjectTemplate> target)
      : isolate_(isolate), target_(target) {}

  // `method` is a member function of T, or a plain function.
  template <typename Method>
  ObjectTemplateBuilder& SetMethod(std::string_view name, Method method) {
    target_->Set(StringToInternalizedV8(isolate_, name), Bind(method));
    return *this;
  }

  // An accessor property, which is read-only without a setter.
  template <typename Getter, typename... Setter>
  ObjectTemplateBuilder& SetProperty(std::string_view name, Getter getter,
                                     Setter... setter) {
    target_->SetAccessorProperty(StringToInternalizedV8(isolate_, name),
                                 Bind(getter), Bind(setter)...);
    return *this;
  }

  ObjectTemplateBuilder& MakeDestroyable() {
    return SetMethod("destroy", Destroy).SetMethod("isDestroyed", IsDestroyed);
  }

 private:
  static v8::Local<v8::FunctionTemplate> GetType(Arguments* args) {
    return internal::GetClassTemplate<T>(args->isolate());
  }

  static T* GetReceiver(Arguments* args) {
    return static_cast<T*>(internal::GetReceiver(args, GetType(args)));
  }

  static bool IsDestroyed(Arguments* args) {
    return internal::IsDestroyed(args, GetType(args));
  }

  static void Destroy(Arguments* args) {
    if (IsDestroyed(args)) return;
    if (Wrappable* object = GetReceiver(args)) object->Destroy();
  }

  template <typename Callable>
  v8::Local<v8::FunctionTemplate> Bind(Callable callable) const {
    if constexpr (std::is_member_function_pointer_v<Callable>) {
      return CreateFunctionTemplate(isolate_,
                                    BindMethod(callable, GetReceiver));
    } else {
      return CreateFunctionTemplate(isolate_, BindFunction(callable));
    }
  }

  v8::Isolate* const isolate_;
  const v8::Local<v8::ObjectTemplate> target_;
};

// Null goes to script as null, but only a live instance of T converts from it.
template <std::derived_from<Wrappable> T>
struct Converter<T*> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const T* object) {
    if (!object) return v8::Null(isolate);
    return ConvertToV8(isolate, object->GetWrapper());
  }
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     T** out) {
    Wrappable* object =
        UnwrapWrappable(value, internal::GetClassTemplate<T>(isolate));
    if (object) *out = static_cast<T*>(object);
    return object != nullptr;
  }
};

// A wrapper with its native object, which it keeps from being collected within
// the current handle scope. It goes to script as the wrapper.
template <typename T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(v8::Local<v8::Object> wrapper) : wrapper_(wrapper) {}

  v8::Local<v8::Object> ToV8() const { return wrapper_; }

  // Null if the handle is empty or the object has been destroyed.
  T* get() const {
    if (wrapper_.IsEmpty()) return nullptr;
    return static_cast<T*>(static_cast<Wrappable*>(
        wrapper_->GetAlignedPointerFromInternalField(0)));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  v8::Local<v8::Object> wrapper_;
};

template <typename T>
struct Converter<Handle<T>> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, Handle<T> handle) {
    return ConvertToV8(isolate, handle.ToV8());
  }
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     Handle<T>* out) {
    T* object;
    if (!ConvertFromV8(isolate, value, &object)) return false;
    *out = Handle<T>(value.As<v8::Object>());
    return true;
  }
};

// Makes the wrapper of `object` in the current context. If the engine gives
// none, the object is deleted and the handle is empty.
template <typename T>
Handle<T> CreateHandle(v8::Isolate* isolate, std::unique_ptr<T> object) {
  v8::Local<v8::Object> wrapper;
  if (!internal::GetClassTemplate<T>(isolate)
           ->InstanceTemplate()
           ->NewInstance(isolate->GetCurrentContext())
           .ToLocal(&wrapper)) {
    return {};
  }
  object.release()->InitWith(isolate, wrapper);
  return Handle<T>(wrapper);
}

// The constructor function, as a dictionary so that static functions can be
// set.
template <ConstructibleFromScript T>
Dictionary CreateConstructor(v8::Isolate* isolate) {
  return {isolate, internal::GetClassTemplate<T>(isolate)
                       ->GetFunction(isolate->GetCurrentContext())
                       .ToLocalChecked()};
}

}  // namespace fenk
