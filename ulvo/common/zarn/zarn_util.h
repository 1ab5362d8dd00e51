// For native code whose paths may lead into an archive, as
// "/opt/app.zarn/img/logo.png" does. Any thread may call these; they block.

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ulvo/common/zarn/archive.h"

namespace zarn {

struct ArchivePath {
  std::filesystem::path archive;
  std::filesystem::path inner;
};

// Splits at the deepest component that ends in ".zarn", in any case. Nothing
// for an ordinary path, which that of an archive file itself is.
std::optional<ArchivePath> GetZarnArchivePath(
    const std::filesystem::path& full_path);

// From the process-wide cache. Null if the archive is missing or damaged.
std::shared_ptr<Archive> GetOrCreateZarnArchive(
    const std::filesystem::path& path);

// Reads an ordinary file or a member of an archive.
std::optional<std::string> ReadFileToString(const std::filesystem::path& path);

}  // namespace zarn
