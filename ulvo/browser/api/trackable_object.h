// The base of script objects that stand for long-lived things in the main
// process. Each has an id within its class, can be found from the engine object
// that it stands for, and is destroyed at shutdown even if script still holds
// it.

#pragma once

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "platform/base/task_runner.h"
#include "platform/base/user_data.h"
#include "platform/base/weak_ptr.h"
#include "ulvo/common/id_weak_map.h"

namespace ulvo {

class TrackableObjectBase : public fenk::EventEmitter {
 public:
  // 0 until the wrapper's "_init" has run.
  int32_t weak_map_id() const { return *weak_map_id_; }

  // Destroys this object, if it still exists by then.
  base::Closure GetDestroyClosure() const;

 protected:
  TrackableObjectBase();
  ~TrackableObjectBase() override;

  // Tags `wrapped` with this object's id, now or as soon as it has one.
  void AttachAsUserData(base::SupportsUserData* wrapped);
  // 0 if `wrapped` has no tag.
  static int32_t GetIDFromWrappedClass(const base::SupportsUserData& wrapped);

  void SetWeakMapID(int32_t id) { *weak_map_id_ = id; }

 private:
  // Shared with the tags, which can thus be attached before there is an id.
  const std::shared_ptr<int32_t> weak_map_id_ = std::make_shared<int32_t>(0);
  base::Closure unregister_;
  base::WeakPtrFactory<TrackableObjectBase> weak_factory_{this};
};

template <typename T>
class TrackableObject : public TrackableObjectBase {
 public:
  // Both answer null if there is no such live object.
  static T* FromWeakMapID(v8::Isolate* isolate, int32_t id) {
    T* object = nullptr;
    const auto wrapper = GetWeakMap().Get(isolate, id);
    if (!wrapper.IsEmpty()) fenk::ConvertFromV8(isolate, wrapper, &object);
    return object;
  }
  static T* FromWrappedClass(v8::Isolate* isolate,
                             const base::SupportsUserData* wrapped) {
    return wrapped ? FromWeakMapID(isolate, GetIDFromWrappedClass(*wrapped))
                   : nullptr;
  }

  static std::vector<v8::Local<v8::Object>> GetAll(v8::Isolate* isolate) {
    return GetWeakMap().Values(isolate);
  }

 protected:
  ~TrackableObject() override { RemoveFromWeakMap(); }

  void RemoveFromWeakMap() {
    if (GetWeakMap().Has(weak_map_id())) GetWeakMap().Remove(weak_map_id());
  }

  // fenk::Wrappable:
  void AfterInit(v8::Isolate* isolate) override {
    SetWeakMapID(GetWeakMap().Add(isolate, GetWrapper()));
  }

 private:
  static IDWeakMap& GetWeakMap() {
    static auto* const map = new IDWeakMap;
    return *map;
  }
};

}  // namespace ulvo
