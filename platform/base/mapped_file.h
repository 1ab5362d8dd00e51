// A file mapped read-only into memory, for data that a process keeps for its
// whole life but reads only in part: its pages come from the page cache when
// first read, and can be handed back to it. Any thread may read it.

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/base/scoped_fd.h"

namespace base {

class MappedFile {
 public:
  // Null if the file cannot be opened or mapped, or is empty.
  static std::unique_ptr<MappedFile> Open(const std::filesystem::path& path);

  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view contents() const { return {data_, size_}; }

  // Whether `address` lies in the contents.
  bool Holds(const void* address) const {
    return address >= data_ && address < data_ + size_;
  }

  // Copies `part` of the contents to `out` from the file, not through the
  // mapping: a read through the mapping makes resident the pages around the
  // one read as well. False if the file cannot be read.
  bool CopyTo(std::string_view part, char* out) const;

  // Drops the pages read so far from the process's resident memory; a later
  // read brings them back from the file.
  void Release() const;

 private:
  MappedFile(ScopedFd fd, const char* data, size_t size)
      : fd_(std::move(fd)), data_(data), size_(size) {}

  const ScopedFd fd_;
  const char* const data_;
  const size_t size_;
};

}  // namespace base
