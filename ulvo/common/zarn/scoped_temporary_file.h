// A temporary copy of a packed member, for callers that need a real file. The
// file is removed with this object, or else as the process ends, however it
// does.

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/scoped_fd.h"

namespace zarn {

class ScopedTemporaryFile {
 public:
  ScopedTemporaryFile() = default;
  ScopedTemporaryFile(const ScopedTemporaryFile&) = delete;
  ~ScopedTemporaryFile();

  // Creates the file, for this user only, from `size` bytes of `source`.
  // `extension` is empty or starts with its dot.
  bool InitFromFile(const base::ScopedFd& source, const std::string& extension,
                    uint64_t offset, uint64_t size, bool executable);

  const std::filesystem::path& path() const { return path_; }

 private:
  // Creates the empty file, open for writing.
  base::ScopedFd Init(const std::string& extension);

  std::filesystem::path path_;
};

}  // namespace zarn
