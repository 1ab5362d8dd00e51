// The reader of a zarn archive: a folder tree packed into one read-only file.
//
//   u32 4, u32 N        the size of the header block
//   u32 N - 4, i32 L    the header block: L bytes of JSON, padded to 4
//   ...                 the bytes of the packed files, end to end
//
// The JSON is a tree of nodes. A directory has "files", its children by name; a
// link has "link", a path from the root; a file has "size" and either "offset"
// or "unpacked", which puts it in the side folder "<archive>.unpacked".
//
// Paths are inside the archive, with "/" or "\" between their components. After
// Init, any thread may use the object.

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/scoped_fd.h"
#include "platform/base/value.h"
#include "ulvo/common/zarn/scoped_temporary_file.h"

namespace zarn {

class Archive {
 public:
  struct FileInfo {
    bool unpacked = false;
    bool executable = false;
    uint32_t size = 0;
    // From the start of the archive file.
    uint64_t offset = 0;
  };

  struct Stats : FileInfo {
    bool is_file = false;
    bool is_directory = false;
    bool is_link = false;
  };

  explicit Archive(std::filesystem::path path);

  // Reads the header. Until that has succeeded, nothing is found.
  bool Init();

  // Follows links.
  std::optional<FileInfo> GetFileInfo(const std::filesystem::path& path) const;
  // Describes a link itself.
  std::optional<Stats> Stat(const std::filesystem::path& path) const;
  // The names in a directory, in byte order.
  std::optional<std::vector<std::filesystem::path>> Readdir(
      const std::filesystem::path& path) const;
  // The stored target of a link, and for anything else `path` itself.
  std::optional<std::filesystem::path> Realpath(
      const std::filesystem::path& path) const;

  // A real file with the member's bytes: its place in the side folder, or else
  // a temporary copy that lasts as long as this object.
  std::optional<std::filesystem::path> CopyFileOut(
      const std::filesystem::path& path);

  // Nothing if the archive file ends before those bytes do.
  std::optional<std::string> ReadBytes(uint64_t offset, uint32_t size) const;

  // Shared by all readers, so for positional reads only. -1 if not open.
  int GetFD() const { return file_.get(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::optional<FileInfo> ReadFileInfoFromNode(const base::Value* node) const;

  const std::filesystem::path path_;
  const base::ScopedFd file_;
  uint64_t header_size_ = 0;
  base::Value header_;

  std::mutex external_files_mutex_;
  std::map<std::filesystem::path, ScopedTemporaryFile> external_files_;
};

}  // namespace zarn
