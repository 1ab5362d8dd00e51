// The message that a later instance sends to the first one over its socket.

#include <cstdint>

#include "services/single_instance/start_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto message = single_instance::ParseStartMessage(bytes);
  // A message that was read writes back to itself, if no field had a NUL.
  if (message && !bytes.ends_with('\0') &&
      single_instance::ParseStartMessage(
          single_instance::SerializeStartMessage(*message))
              ->arguments != message->arguments) {
    __builtin_trap();
  }
  return 0;
}
