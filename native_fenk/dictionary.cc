/*
 * Reads and writes script objects by key for the templates in the header, which convert the
 * values. Public keys go through GetValue and SetValue, hidden ones through engine-private symbols
 * that script cannot list or read. The setters return the dictionary so that calls can be chained.
 */
#include "native_fenk/dictionary.h"

#include <tuple>

namespace fenk {

v8::Local<v8::Private> HiddenKey(v8::Isolate* isolate, std::string_view name) {
  // ForApi looks the symbol up by name in the isolate, so equal names give the same key on each
  // call.
  return v8::Private::ForApi(isolate, StringToInternalizedV8(isolate, name));
}

Dictionary Dictionary::CreateEmpty(v8::Isolate* isolate) {
  return {isolate, v8::Object::New(isolate)};
}

Dictionary Dictionary::CreateSimple(v8::Isolate* isolate) {
  return CreateEmpty(isolate).SetHidden("simple", true);
}

v8::MaybeLocal<v8::Value> Dictionary::GetValue(std::string_view key) const {
  const auto context = isolate_->GetCurrentContext();
  const auto name = StringToInternalizedV8(isolate_, key);
  // Get alone would answer undefined for an absent key, and a target such as v8::Local<v8::Value>
  // would accept that. Has also finds inherited properties.
  if (!object_->Has(context, name).FromMaybe(false)) return {};
  return object_->Get(context, name);
}

Dictionary& Dictionary::SetValue(std::string_view key,
                                 v8::Local<v8::Value> value) {
  // A failed write, such as a setter that throws, is not reported to the caller.
  std::ignore = object_->Set(isolate_->GetCurrentContext(),
                             StringToInternalizedV8(isolate_, key), value);
  return *this;
}

Dictionary& Dictionary::SetHiddenValue(std::string_view key,
                                       v8::Local<v8::Value> value) {
  object_->SetPrivate(isolate_->GetCurrentContext(), HiddenKey(isolate_, key),
                      value);
  return *this;
}

v8::Local<v8::Value> Converter<Dictionary>::ToV8(v8::Isolate* isolate,
                                                 const Dictionary& value) {
  return ConvertToV8(isolate, value.GetHandle());
}

bool Converter<Dictionary>::FromV8(v8::Isolate* isolate,
                                   v8::Local<v8::Value> value,
                                   Dictionary* out) {
  // The engine counts functions as objects, so they need their own test; arrays pass.
  if (!value->IsObject() || value->IsFunction()) return false;
  *out = Dictionary(isolate, value.As<v8::Object>());
  return true;
}

}  // namespace fenk
