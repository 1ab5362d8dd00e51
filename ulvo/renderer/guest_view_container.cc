#include "ulvo/renderer/guest_view_container.h"

#include <map>

#include "platform/base/task_runner.h"

namespace ulvo {
namespace {

std::map<int, GuestViewContainer*>& Registry() {
  static auto* const registry = new std::map<int, GuestViewContainer*>;
  return *registry;
}

}  // namespace

GuestViewContainer::GuestViewContainer() = default;

GuestViewContainer::~GuestViewContainer() {
  // Only its own entry: another container may have been given the same id.
  if (element_instance_id_ <= 0) return;
  if (const auto entry = Registry().find(element_instance_id_);
      entry != Registry().end() && entry->second == this) {
    Registry().erase(entry);
  }
}

GuestViewContainer* GuestViewContainer::FromElementInstanceId(
    int element_instance_id) {
  const auto entry = Registry().find(element_instance_id);
  return entry == Registry().end() ? nullptr : entry->second;
}

void GuestViewContainer::SetElementInstanceID(int element_instance_id) {
  element_instance_id_ = element_instance_id;
  Registry().try_emplace(element_instance_id, this);
}

void GuestViewContainer::DidResizeElement(const base::Size& new_size) {
  if (!element_resize_callback_) return;
  base::TaskRunner::Current()->PostTask(
      [callback = element_resize_callback_, new_size] { callback(new_size); });
}

}  // namespace ulvo
