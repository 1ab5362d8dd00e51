/*
 * Converts text, paths and URLs. UTF-8 text goes to script through NewString and comes back
 * through the std::string converter, which V8ToString wraps for paths and URLs; UTF-16 text has
 * its own route both ways. Each FromV8 tests the type before it touches `out`, because a refusal
 * must leave it unchanged.
 */
#include "native_fenk/converter.h"

namespace fenk {
namespace {

v8::Local<v8::String> NewString(v8::Isolate* isolate, std::string_view text,
                                v8::NewStringType type) {
  // Compares bytes with a limit on UTF-16 units. UTF-8 never takes fewer bytes than units, so text
  // that passes fits, and its size also fits the int that the engine takes.
  if (text.size() > v8::String::kMaxLength) return v8::String::Empty(isolate);
  return v8::String::NewFromUtf8(isolate, text.data(), type, text.size())
      .FromMaybe(v8::String::Empty(isolate));
}

}  // namespace

v8::Local<v8::String> StringToV8(v8::Isolate* isolate, std::string_view text) {
  return NewString(isolate, text, v8::NewStringType::kNormal);
}

v8::Local<v8::String> StringToInternalizedV8(v8::Isolate* isolate,
                                             std::string_view text) {
  return NewString(isolate, text, v8::NewStringType::kInternalized);
}

std::string V8ToString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  std::string text;
  // The converter calls methods on the value, so an empty handle must not reach it. A refused
  // value leaves `text` empty.
  if (!value.IsEmpty()) ConvertFromV8(isolate, value, &text);
  return text;
}

v8::Local<v8::Value> Converter<std::string>::ToV8(v8::Isolate* isolate,
                                                  const std::string& value) {
  return StringToV8(isolate, value);
}

bool Converter<std::string>::FromV8(v8::Isolate* isolate,
                                    v8::Local<v8::Value> value,
                                    std::string* out) {
  if (!value->IsString()) return false;
  const auto string = value.As<v8::String>();
  // Counts UTF-8 bytes, not characters: "é" has length 1 in script but needs 2 here.
  out->resize(string->Utf8Length(isolate));
  // The buffer has no room for a terminator, hence the first flag. The second writes a lone
  // surrogate as U+FFFD, which takes the same 3 bytes that were counted for it.
  string->WriteUtf8(
      isolate, out->data(), out->size(), nullptr,
      v8::String::NO_NULL_TERMINATION | v8::String::REPLACE_INVALID_UTF8);
  return true;
}

v8::Local<v8::Value> Converter<std::u16string>::ToV8(
    v8::Isolate* isolate, const std::u16string& value) {
  return v8::String::NewFromTwoByte(
             isolate, reinterpret_cast<const uint16_t*>(value.data()),
             v8::NewStringType::kNormal, value.size())
      .FromMaybe(v8::String::Empty(isolate));
}

bool Converter<std::u16string>::FromV8(v8::Isolate* isolate,
                                       v8::Local<v8::Value> value,
                                       std::u16string* out) {
  if (!value->IsString()) return false;
  const auto string = value.As<v8::String>();
  // Length is in UTF-16 units, as is the target, so a character outside the basic plane takes two
  // in both.
  out->resize(string->Length());
  string->Write(isolate, reinterpret_cast<uint16_t*>(out->data()), 0,
                out->size(), v8::String::NO_NULL_TERMINATION);
  return true;
}

v8::Local<v8::Value> Converter<std::filesystem::path>::ToV8(
    v8::Isolate* isolate, const std::filesystem::path& value) {
  return StringToV8(isolate, value.native());
}

bool Converter<std::filesystem::path>::FromV8(v8::Isolate* isolate,
                                              v8::Local<v8::Value> value,
                                              std::filesystem::path* out) {
  // Success without a write keeps the caller's default. Inside std::optional the target is a fresh
  // path, so null gives an optional that holds an empty path, not one without a value.
  if (value->IsNull()) return true;
  if (!value->IsString()) return false;
  *out = V8ToString(isolate, value);
  return true;
}

v8::Local<v8::Value> Converter<base::Url>::ToV8(v8::Isolate* isolate,
                                                const base::Url& value) {
  return StringToV8(isolate, value.spec());
}

bool Converter<base::Url>::FromV8(v8::Isolate* isolate,
                                  v8::Local<v8::Value> value, base::Url* out) {
  if (!value->IsString()) return false;
  *out = base::Url(V8ToString(isolate, value));
  return true;
}

}  // namespace fenk
