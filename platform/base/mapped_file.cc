#include "platform/base/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace base {

std::unique_ptr<MappedFile> MappedFile::Open(
    const std::filesystem::path& path) {
  ScopedFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (!fd.is_valid() || fstat(fd.get(), &status) != 0 ||
      !S_ISREG(status.st_mode) || status.st_size <= 0)
    return nullptr;
  const auto size = static_cast<size_t>(status.st_size);
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (data == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(
      new MappedFile(std::move(fd), static_cast<const char*>(data), size));
}

MappedFile::~MappedFile() { munmap(const_cast<char*>(data_), size_); }

bool MappedFile::CopyTo(std::string_view part, char* out) const {
  if (!part.empty() &&
      (!Holds(part.data()) || part.size() > size_ - (part.data() - data_)))
    return false;
  off_t offset = part.data() - data_;
  for (size_t done = 0; done < part.size();) {
    const ssize_t read =
        pread(fd_.get(), out + done, part.size() - done, offset);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    done += read;
    offset += read;
  }
  return true;
}

void MappedFile::Release() const {
  madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
}

}  // namespace base
