// Conversions between native and script values.
//
// A type crosses the boundary through its specialisation of Converter, which
// has one or both of
//
//   static v8::Local<v8::Value> ToV8(v8::Isolate*, const T&);
//   static bool FromV8(v8::Isolate*, v8::Local<v8::Value>, T* out);
//
// FromV8 never coerces: it refuses a value of another script type and then
// leaves `out` as it was.

#pragma once

#include <v8.h>

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/url.h"

namespace fenk {

template <typename T>
struct Converter;

template <typename T>
v8::Local<v8::Value> ConvertToV8(v8::Isolate* isolate, const T& value) {
  return Converter<std::decay_t<const T>>::ToV8(isolate, value);
}

template <typename T>
bool ConvertFromV8(v8::Isolate* isolate, v8::Local<v8::Value> value, T* out) {
  return Converter<T>::FromV8(isolate, value, out);
}

// Text that is too long for a script string becomes the empty string.
v8::Local<v8::String> StringToV8(v8::Isolate* isolate, std::string_view text);
v8::Local<v8::String> StringToInternalizedV8(v8::Isolate* isolate,
                                             std::string_view text);
// Empty for anything but a string.
std::string V8ToString(v8::Isolate* isolate, v8::Local<v8::Value> value);

// Declares the two-way Converter of a type, to be defined in a source file.
#define FENK_DECLARE_CONVERTER(Type)                                           \
  template <>                                                                  \
  struct Converter<Type> {                                                     \
    static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const Type& value); \
    static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,       \
                       Type* out);                                             \
  }

FENK_DECLARE_CONVERTER(std::string);
FENK_DECLARE_CONVERTER(std::u16string);
// Also accepts null, which leaves the path as it was.
FENK_DECLARE_CONVERTER(std::filesystem::path);
// Any string converts; one that does not parse gives an invalid URL.
FENK_DECLARE_CONVERTER(base::Url);

template <typename T>
concept TextView =
    std::same_as<T, const char*> || std::same_as<T, std::string_view>;

template <TextView T>
struct Converter<T> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, T value) {
    return StringToV8(isolate, value);
  }
};

template <>
struct Converter<std::nullptr_t> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, std::nullptr_t) {
    return v8::Null(isolate);
  }
};

template <>
struct Converter<bool> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, bool value) {
    return v8::Boolean::New(isolate, value);
  }
  static bool FromV8(v8::Isolate*, v8::Local<v8::Value> value, bool* out) {
    if (!value->IsBoolean()) return false;
    *out = value->IsTrue();
    return true;
  }
};

template <typename T>
concept Number = std::is_arithmetic_v<T> && sizeof(T) >= sizeof(int32_t);

// A 32-bit integer accepts only the numbers that it holds exactly. The wider
// and the floating-point types accept every number.
template <Number T>
struct Converter<T> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, T value) {
    return v8::Number::New(isolate, static_cast<double>(value));
  }
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value, T* out) {
    if (!(std::same_as<T, int32_t>    ? value->IsInt32()
          : std::same_as<T, uint32_t> ? value->IsUint32()
                                      : value->IsNumber())) {
      return false;
    }
    if constexpr (std::floating_point<T>) {
      *out = static_cast<T>(value.As<v8::Number>()->Value());
    } else {
      *out = value->IntegerValue(isolate->GetCurrentContext()).FromJust();
    }
    return true;
  }
};

// Handles pass as they are. An empty one goes to script as undefined.
template <typename T>
struct Converter<v8::Local<T>> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate, v8::Local<T> value) {
    if (value.IsEmpty()) return v8::Undefined(isolate);
    return value;
  }
  static bool FromV8(v8::Isolate*, v8::Local<v8::Value> value,
                     v8::Local<T>* out) {
    if (!Matches(value)) return false;
    *out = value.As<T>();
    return true;
  }

 private:
  static bool Matches(v8::Local<v8::Value> value) {
    if (std::same_as<T, v8::Array>) return value->IsArray();
    if (std::same_as<T, v8::ArrayBufferView>) return value->IsArrayBufferView();
    if (std::same_as<T, v8::External>) return value->IsExternal();
    if (std::same_as<T, v8::Function>) return value->IsFunction();
    if (std::same_as<T, v8::Object>) return value->IsObject();
    if (std::same_as<T, v8::String>) return value->IsString();
    return std::same_as<T, v8::Value>;
  }
};

// No value goes to script as undefined.
template <typename T>
struct Converter<std::optional<T>> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const std::optional<T>& value) {
    if (!value) return v8::Undefined(isolate);
    return ConvertToV8(isolate, *value);
  }
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     std::optional<T>* out) {
    T converted{};
    if (!ConvertFromV8(isolate, value, &converted)) return false;
    *out = std::move(converted);
    return true;
  }
};

template <typename T>
struct Converter<std::vector<T>> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const std::vector<T>& items) {
    std::vector<v8::Local<v8::Value>> elements;
    elements.reserve(items.size());
    for (const T& item : items) elements.push_back(ConvertToV8(isolate, item));
    return v8::Array::New(isolate, elements.data(), elements.size());
  }
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     std::vector<T>* out) {
    if (!value->IsArray()) return false;
    const auto array = value.As<v8::Array>();
    std::vector<T> items;
    for (uint32_t i = 0, length = array->Length(); i < length; ++i) {
      v8::Local<v8::Value> element;
      if (!array->Get(isolate->GetCurrentContext(), i).ToLocal(&element) ||
          !ConvertFromV8(isolate, element, &items.emplace_back())) {
        return false;
      }
    }
    *out = std::move(items);
    return true;
  }
};

}  // namespace fenk
