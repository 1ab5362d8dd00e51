#include "platform/crash/internal/protocol.h"

namespace crash::internal {

std::string EncodeHello(const Parameters& parameters) {
  std::string message(1, kHello);
  for (const auto& [name, value] : parameters) {
    if (message.size() + name.size() + value.size() + 2 > kMaxMessageSize)
      break;
    message.append(name).append(1, '\0').append(value).append(1, '\0');
  }
  return message;
}

Parameters DecodeHello(std::string_view message) {
  Parameters parameters;
  if (message.empty() || message[0] != kHello) return parameters;
  message.remove_prefix(1);
  while (!message.empty()) {
    const size_t name_end = message.find('\0');
    if (name_end == std::string_view::npos) break;
    const size_t value_end = message.find('\0', name_end + 1);
    if (value_end == std::string_view::npos) break;
    parameters.emplace_back(
        message.substr(0, name_end),
        message.substr(name_end + 1, value_end - name_end - 1));
    message.remove_prefix(value_end + 1);
  }
  return parameters;
}

}  // namespace crash::internal
