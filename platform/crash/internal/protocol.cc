/*
 * Packs and unpacks the first message on the socket: a kind byte, an upload digit, then
 * null-terminated names and values. Pairs are kept whole at both ends.
 */
#include "platform/crash/internal/protocol.h"

namespace crash::internal {

std::string EncodeHello(const Hello& hello) {
  std::string message{kHello, hello.upload ? '1' : '0'};
  for (const auto& [name, value] : hello.parameters) {
    // The 2 counts the two terminators. The first pair that does not fit ends the list, even if a
    // later one would.
    if (message.size() + name.size() + value.size() + 2 > kMaxMessageSize)
      break;
    message.append(name).append(1, '\0').append(value).append(1, '\0');
  }
  return message;
}

Hello DecodeHello(std::string_view message) {
  Hello hello;
  Parameters& parameters = hello.parameters;
  if (message.size() < 2 || message[0] != kHello) return hello;
  hello.upload = message[1] == '1';
  message.remove_prefix(2);
  while (!message.empty()) {
    const size_t name_end = message.find('\0');
    if (name_end == std::string_view::npos) break;
    // An empty value is valid: in "a\0\0", name_end is 1 and value_end is 2.
    const size_t value_end = message.find('\0', name_end + 1);
    if (value_end == std::string_view::npos) break;
    parameters.emplace_back(
        message.substr(0, name_end),
        message.substr(name_end + 1, value_end - name_end - 1));
    message.remove_prefix(value_end + 1);
  }
  return hello;
}

}  // namespace crash::internal
