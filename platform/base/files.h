// Whole-file reads and writes. They block.

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

std::optional<std::string> ReadFileToString(const std::filesystem::path& path);

// Creates missing folders. Whatever happens, `path` ends up with either its
// old or its new contents.
bool WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view contents);

}  // namespace base
