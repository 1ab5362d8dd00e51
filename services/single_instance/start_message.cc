#include "services/single_instance/start_message.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/ipc/serialization.h"

namespace single_instance {
namespace {

constexpr char kStart[] = "START";

// Removes and answers the text up to the next NUL, or all of it.
std::string_view TakeField(std::string_view& data) {
  const std::string_view field = data.substr(0, data.find('\0'));
  data.remove_prefix(std::min(field.size() + 1, data.size()));
  return field;
}

}  // namespace

std::string SerializeStartMessage(const StartMessage& message) {
  std::string data = std::string(kStart) + '\0';
  data += message.working_directory.native() + '\0';
  for (const std::string& argument : message.arguments) data += argument + '\0';
  return data;
}

std::optional<StartMessage> ParseStartMessage(std::string_view data) {
  if (TakeField(data) != kStart) return std::nullopt;
  StartMessage message = {.working_directory = TakeField(data)};
  if (data.empty()) {
    LOG(WARNING) << "Invalid format for start command, we need a string in 4 "
                    "parts separated by NULLs";
    return std::nullopt;
  }
  // As many as a channel's payload may hold: each NUL is an argument, which
  // costs the first instance far more as a string and then as a script value.
  const size_t count = std::ranges::count(data, '\0') + !data.ends_with('\0');
  if (count > ipc::Reader::kMaxValues) {
    LOG(WARNING) << "Invalid start command: " << count
                 << " arguments, more than " << ipc::Reader::kMaxValues;
    return std::nullopt;
  }
  while (!data.empty()) message.arguments.emplace_back(TakeField(data));
  return message;
}

}  // namespace single_instance
