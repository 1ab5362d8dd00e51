// The writer of zarn archives. ulvo/common/zarn/archive.h describes the format.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zarn {

// The same tree always gives the same bytes. Throws if the folder cannot be
// packed, and then leaves an earlier archive as it was.
void Pack(const std::filesystem::path& folder,
          const std::filesystem::path& archive,
          const std::vector<std::string>& unpack_globs);

}  // namespace zarn
