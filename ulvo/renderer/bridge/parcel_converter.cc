#include "ulvo/renderer/bridge/parcel_converter.h"

namespace fenk {
namespace {

using engine::ScriptMemory;

v8::Local<v8::Value> Share(v8::Isolate* isolate, const ScriptMemory& memory) {
  // V8 never calls the deleter of a store without bytes.
  if (memory.bytes.empty()) return v8::ArrayBuffer::New(isolate, 0);
  const auto release = [](void*, size_t, void* memory) {
    delete static_cast<ScriptMemory*>(memory);
  };
  return v8::ArrayBuffer::New(
      isolate,
      v8::ArrayBuffer::NewBackingStore(memory.bytes.data(), memory.bytes.size(),
                                       release, new ScriptMemory(memory)));
}

ScriptMemory Share(const std::shared_ptr<v8::BackingStore>& store) {
  return {{static_cast<std::byte*>(store->Data()), store->ByteLength()}, store};
}

}  // namespace

v8::Local<v8::Value> Converter<engine::ScriptValue>::ToV8(
    v8::Isolate* isolate, const engine::ScriptValue& value) {
  if (auto* text = std::get_if<std::u16string>(&value))
    return ConvertToV8(isolate, *text);
  if (auto* memory = std::get_if<ScriptMemory>(&value))
    return Share(isolate, *memory);
  return v8::Undefined(isolate);
}

bool Converter<engine::ScriptValue>::FromV8(v8::Isolate* isolate,
                                            v8::Local<v8::Value> value,
                                            engine::ScriptValue* out) {
  if (value->IsString()) {
    return ConvertFromV8(isolate, value, &out->emplace<std::u16string>());
  }
  if (value->IsArrayBuffer()) {
    *out = Share(value.As<v8::ArrayBuffer>()->GetBackingStore());
  } else if (value->IsSharedArrayBuffer()) {
    *out = Share(value.As<v8::SharedArrayBuffer>()->GetBackingStore());
  } else {
    return false;
  }
  return true;
}

}  // namespace fenk
