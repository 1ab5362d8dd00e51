#include "ulvo/renderer/archive_media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ulvo/common/zarn/zarn_util.h"

namespace ulvo {

std::unique_ptr<ArchiveMediaFile> ArchiveMediaFile::Open(
    const std::filesystem::path& path) {
  const auto split = zarn::GetZarnArchivePath(path);
  if (!split) return nullptr;
  auto archive = zarn::GetOrCreateZarnArchive(split->archive);
  const auto info = archive ? archive->GetFileInfo(split->inner) : std::nullopt;
  if (!info) return nullptr;
  if (!info->unpacked) {
    return std::unique_ptr<ArchiveMediaFile>(new ArchiveMediaFile(
        std::move(archive), base::ScopedFd(), info->offset, info->size));
  }
  const auto copy = archive->CopyFileOut(split->inner);
  base::ScopedFd file(copy ? open(copy->c_str(), O_RDONLY | O_CLOEXEC) : -1);
  struct stat status;
  if (!file.is_valid() || fstat(file.get(), &status) != 0) return nullptr;
  return std::unique_ptr<ArchiveMediaFile>(
      new ArchiveMediaFile(nullptr, std::move(file), 0, status.st_size));
}

int64_t ArchiveMediaFile::Read(uint64_t offset, std::span<char> buffer) {
  if (offset >= size_) return 0;
  const size_t wanted = std::min<uint64_t>(buffer.size(), size_ - offset);
  size_t count = 0;
  while (count < wanted) {
    const ssize_t piece = TEMP_FAILURE_RETRY(
        pread(archive_ ? archive_->GetFD() : file_.get(), buffer.data() + count,
              wanted - count, start_ + offset + count));
    if (piece < 0) return -1;
    if (piece == 0) break;
    count += piece;
  }
  return count;
}

}  // namespace ulvo
