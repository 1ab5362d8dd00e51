// A plug-in that the product has registered: what pages may embed, and which
// library serves it.

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PluginMimeType {
  std::string type;
  std::string extension;
  std::string description;
};

struct PluginInfo {
  bool is_out_of_process = true;
  std::string name;
  std::filesystem::path path;
  std::string version;
  std::string description;
  std::vector<PluginMimeType> mime_types;
  // The most that the plug-in is granted of what it asks for.
  uint32_t permissions = 0;
};

}  // namespace engine
