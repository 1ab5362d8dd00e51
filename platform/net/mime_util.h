// MIME types of content that does not state one. Both may read the system's
// database on first use.

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace net {

// By the extension; empty if that says nothing.
std::string GetMimeTypeFromFile(const std::filesystem::path& path);

// By the first bytes.
std::string SniffMimeType(std::string_view data);

}  // namespace net
