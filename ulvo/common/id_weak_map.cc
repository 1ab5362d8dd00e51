#include "ulvo/common/id_weak_map.h"

#include "platform/base/logging.h"

namespace ulvo {

int32_t IDWeakMap::Add(v8::Isolate* isolate, v8::Local<v8::Object> object) {
  Set(isolate, ++last_id_, object);
  return last_id_;
}

void IDWeakMap::Set(v8::Isolate* isolate, int32_t id,
                    v8::Local<v8::Object> object) {
  Entry& entry = entries_[id] = {this, id, {isolate, object}};
  entry.object.SetWeak(&entry, OnObjectGC, v8::WeakCallbackType::kParameter);
}

v8::Local<v8::Object> IDWeakMap::Get(v8::Isolate* isolate, int32_t id) const {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return {};
  return found->second.object.Get(isolate);
}

std::vector<v8::Local<v8::Object>> IDWeakMap::Values(
    v8::Isolate* isolate) const {
  std::vector<v8::Local<v8::Object>> objects;
  objects.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) {
    objects.push_back(entry.object.Get(isolate));
  }
  return objects;
}

void IDWeakMap::Remove(int32_t id) {
  if (!entries_.erase(id)) {
    LOG(WARNING) << "Removing unexist object with ID " << id;
  }
}

void IDWeakMap::OnObjectGC(const v8::WeakCallbackInfo<Entry>& info) {
  info.GetParameter()->map->Remove(info.GetParameter()->id);
}

}  // namespace ulvo
