/*
 * Turns a request for shared memory into a buffer registered with the host, and replies with its
 * id and name. False passes on a message of another type; true means that reply is filled in, even
 * if no memory was made.
 */
#include "services/plugins/pepper_shared_memory_message_filter.h"

#include "platform/plugin/vantorin_plugin.h"

namespace plugins {

bool PepperSharedMemoryMessageFilter::OnInstanceMessageReceived(
    int32_t instance, const plugin::HostMessage& message,
    plugin::CallResult& reply) {
  if (message.type != plugin::kCreateSharedMemory) return false;
  const auto size = plugin::ReadParams<uint32_t>(message.params);
  if (!size) {
    reply = {VT_FAILED, {}};
    return true;
  }
  // The empty answer: no handle, and an id that names none.
  reply = {VT_OK, plugin::WriteParams(int32_t{-1}, std::string())};
  if (!host_.IsValidInstance(instance)) return true;
  auto buffer = plugin::SharedBuffer::Create(std::get<0>(*size));
  if (!buffer) return true;
  // Read before the move below, which leaves buffer null.
  const std::string name = buffer->name();
  const int32_t id = host_.RegisterSharedMemory(std::move(buffer));
  reply = {VT_OK, plugin::WriteParams(id, name)};
  return true;
}

}  // namespace plugins
