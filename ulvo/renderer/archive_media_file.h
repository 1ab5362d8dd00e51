// Lets pages play audio and video that lie in an archive. Made and read on a
// thread of the media player's.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/scoped_fd.h"
#include "platform/engine/renderer/media_file.h"
#include "ulvo/common/zarn/archive.h"

namespace ulvo {

class ArchiveMediaFile : public engine::MediaFile {
 public:
  // Null for a path outside any archive, or one that is missing.
  static std::unique_ptr<ArchiveMediaFile> Open(
      const std::filesystem::path& path);

  // engine::MediaFile:
  uint64_t GetSize() const override { return size_; }
  int64_t Read(uint64_t offset, std::span<char> buffer) override;

 private:
  ArchiveMediaFile(std::shared_ptr<zarn::Archive> archive, base::ScopedFd file,
                   uint64_t start, uint64_t size)
      : archive_(std::move(archive)),
        file_(std::move(file)),
        start_(start),
        size_(size) {}

  // One of these two holds the bytes.
  const std::shared_ptr<zarn::Archive> archive_;
  const base::ScopedFd file_;
  const uint64_t start_;
  const uint64_t size_;
};

}  // namespace ulvo
