#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The file extensions, without a dot, that the desktop's MIME database knows
// for a type such as "image/png" or "image/*". It reads the database, and
// blocks.
std::vector<std::string> GetExtensionsForMimeType(std::string_view mime_type);

}  // namespace base
