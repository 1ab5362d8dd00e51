// What a later instance of an application tells the first one. On the wire it
// is "START", the working directory and each argument, all ended by a NUL.

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace single_instance {

struct StartMessage {
  // The executable first.
  std::vector<std::string> arguments;
  std::filesystem::path working_directory;
};

std::string SerializeStartMessage(const StartMessage& message);
std::optional<StartMessage> ParseStartMessage(std::string_view data);

}  // namespace single_instance
