// Operations of the script engine that script cannot reach by itself.

#include <v8-profiler.h>

#include "ulvo/common/api/object_life_monitor.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

v8::Local<v8::Object> CreateObjectWithName(v8::Isolate* isolate,
                                           v8::Local<v8::String> name) {
  const auto type = v8::FunctionTemplate::New(isolate);
  type->SetClassName(name);
  return type->InstanceTemplate()
      ->NewInstance(isolate->GetCurrentContext())
      .FromMaybe(v8::Local<v8::Object>());
}

v8::Local<v8::Value> GetHiddenValue(v8::Isolate* isolate,
                                    v8::Local<v8::Object> object,
                                    const std::string& key) {
  return object
      ->GetPrivate(isolate->GetCurrentContext(), fenk::HiddenKey(isolate, key))
      .FromMaybe(v8::Local<v8::Value>());
}

void SetHiddenValue(v8::Isolate* isolate, v8::Local<v8::Object> object,
                    const std::string& key, v8::Local<v8::Value> value) {
  fenk::Dictionary(isolate, object).SetHidden(key, value);
}

void DeleteHiddenValue(v8::Isolate* isolate, v8::Local<v8::Object> object,
                       const std::string& key) {
  object->DeletePrivate(isolate->GetCurrentContext(),
                        fenk::HiddenKey(isolate, key));
}

int GetObjectHash(v8::Local<v8::Object> object) {
  return object->GetIdentityHash();
}

void TakeHeapSnapshot(v8::Isolate* isolate) {
  isolate->GetHeapProfiler()->TakeHeapSnapshot();
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("createObjectWithName", CreateObjectWithName)
      .SetMethod("getHiddenValue", GetHiddenValue)
      .SetMethod("setHiddenValue", SetHiddenValue)
      .SetMethod("deleteHiddenValue", DeleteHiddenValue)
      .SetMethod("getObjectHash", GetObjectHash)
      .SetMethod("setDestructor", ObjectLifeMonitor::BindTo)
      .SetMethod("takeHeapSnapshot", TakeHeapSnapshot);
}

const BuiltinModule kModule("ulvo_common_v8_util", Initialize);

}  // namespace
}  // namespace ulvo::api
