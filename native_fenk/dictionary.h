// A typed view of a script object. Like any local handle, it is valid within
// the current handle scope only.
//
//   int width = 800;
//   options.Get("width", &width);

#pragma once

#include <string_view>

#include "native_fenk/converter.h"
#include "native_fenk/function_template.h"

namespace fenk {

// The engine-private key under which a hidden value of that name is kept.
v8::Local<v8::Private> HiddenKey(v8::Isolate* isolate, std::string_view name);

class Dictionary {
 public:
  // Only good as the target of a conversion.
  Dictionary() = default;
  Dictionary(v8::Isolate* isolate, v8::Local<v8::Object> object)
      : isolate_(isolate), object_(object) {}

  static Dictionary CreateEmpty(v8::Isolate* isolate);
  // An empty object with the hidden value "simple", which marks plain data.
  static Dictionary CreateSimple(v8::Isolate* isolate);

  v8::Isolate* isolate() const { return isolate_; }
  v8::Local<v8::Object> GetHandle() const { return object_; }

  // False, with `out` unchanged, if the key is absent or of another type.
  template <typename T>
  bool Get(std::string_view key, T* out) const {
    v8::Local<v8::Value> value;
    return GetValue(key).ToLocal(&value) && ConvertFromV8(isolate_, value, out);
  }

  template <typename T>
  T GetOr(std::string_view key, T fallback) const {
    Get(key, &fallback);
    return fallback;
  }

  template <typename T>
  Dictionary& Set(std::string_view key, const T& value) {
    return SetValue(key, ConvertToV8(isolate_, value));
  }

  template <typename T>
  Dictionary& SetHidden(std::string_view key, const T& value) {
    return SetHiddenValue(key, ConvertToV8(isolate_, value));
  }

  template <typename Callable>
  Dictionary& SetMethod(std::string_view key, Callable callable) {
    return Set(key,
               CreateFunction(isolate_, BindFunction(std::move(callable))));
  }

 private:
  v8::MaybeLocal<v8::Value> GetValue(std::string_view key) const;
  Dictionary& SetValue(std::string_view key, v8::Local<v8::Value> value);
  Dictionary& SetHiddenValue(std::string_view key, v8::Local<v8::Value> value);

  v8::Isolate* isolate_ = nullptr;
  v8::Local<v8::Object> object_;
};

// Accepts every object but a function.
FENK_DECLARE_CONVERTER(Dictionary);

}  // namespace fenk
