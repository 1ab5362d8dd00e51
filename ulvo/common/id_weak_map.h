// Script objects by id. An entry vanishes when its object is collected.

#pragma once

#include <v8.h>

#include <map>
#include <vector>

namespace ulvo {

class IDWeakMap {
 public:
  IDWeakMap() = default;
  IDWeakMap(const IDWeakMap&) = delete;

  // Stores the object under a new id. Ids start at 1 and never repeat.
  int32_t Add(v8::Isolate* isolate, v8::Local<v8::Object> object);
  void Set(v8::Isolate* isolate, int32_t id, v8::Local<v8::Object> object);

  // Empty if there is no such entry.
  v8::Local<v8::Object> Get(v8::Isolate* isolate, int32_t id) const;
  bool Has(int32_t id) const { return entries_.contains(id); }
  std::vector<v8::Local<v8::Object>> Values(v8::Isolate* isolate) const;

  void Remove(int32_t id);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    IDWeakMap* map;
    int32_t id;
    v8::Global<v8::Object> object;
  };

  static void OnObjectGC(const v8::WeakCallbackInfo<Entry>& info);

  int32_t last_id_ = 0;
  std::map<int32_t, Entry> entries_;
};

}  // namespace ulvo
