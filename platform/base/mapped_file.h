// A file mapped read-only into memory, for data that a process keeps for its
// whole life but reads only in part: its pages come from the page cache when
// first read, and can be handed back to it. Any thread may read it.

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace base {

class MappedFile {
 public:
  // Null if the file cannot be opened or mapped, or is empty.
  static std::unique_ptr<MappedFile> Open(const std::filesystem::path& path);

  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view contents() const { return {data_, size_}; }

  // Drops the pages read so far from the process's resident memory; a later
  // read brings them back from the file.
  void Release() const;

 private:
  MappedFile(const char* data, size_t size) : data_(data), size_(size) {}

  const char* const data_;
  const size_t size_;
};

}  // namespace base
