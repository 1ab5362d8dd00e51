#include "ulvo/browser/api/dashed_option_keys.h"

#include <tuple>

#include "native_fenk/dictionary.h"

namespace ulvo::api {
namespace {

// Getters can make up new objects without end.
constexpr size_t kMaxObjects = 100'000;

std::string DashedToCamelCase(std::string_view name) {
  std::string result;
  bool follows_dash = false;
  for (const char c : name) {
    if (c != '-') {
      result += follows_dash && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }
    follows_dash = c == '-';
  }
  return result;
}

// Empty unless all of them are strings, which the indexes of an array are not.
std::vector<std::string> GetOwnKeys(v8::Local<v8::Context> context,
                                    v8::Local<v8::Object> object) {
  std::vector<std::string> keys;
  v8::Local<v8::Array> names;
  if (!object->IsArrayBufferView() &&
      object->GetOwnPropertyNames(context).ToLocal(&names)) {
    fenk::ConvertFromV8(context->GetIsolate(), names, &keys);
  }
  return keys;
}

}  // namespace

void ConvertDashedOptionKeys(v8::Isolate* isolate,
                             v8::Local<v8::Object> options) {
  const auto context = isolate->GetCurrentContext();
  const auto seen = v8::Set::New(isolate);
  std::vector pending = {options};
  while (!pending.empty() && seen->Size() < kMaxObjects) {
    const auto object = pending.back();
    pending.pop_back();
    if (seen->Has(context, object).FromMaybe(true)) continue;
    std::ignore = seen->Add(context, object);

    fenk::Dictionary fields(isolate, object);
    for (const std::string& key : GetOwnKeys(context, object)) {
      v8::Local<v8::Value> value;
      if (!fields.Get(key, &value)) continue;
      if (value->IsObject()) pending.push_back(value.As<v8::Object>());
      if (key.find('-') == std::string::npos) continue;
      fields.Set(DashedToCamelCase(key), value);
      std::ignore = object->Delete(context, fenk::StringToV8(isolate, key));
    }
  }
}

}  // namespace ulvo::api
