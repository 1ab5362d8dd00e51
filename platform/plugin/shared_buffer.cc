#include "platform/plugin/shared_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <random>

namespace plugin {
namespace {

std::string NewName() {
  std::random_device random;
  std::string name = "/vantorin-plugin-";
  for (int i = 0; i < 4; ++i) {
    char word[9];
    std::snprintf(word, sizeof word, "%08x", random());
    name += word;
  }
  return name;
}

}  // namespace

std::unique_ptr<SharedBuffer> SharedBuffer::Create(size_t size) {
  // Larger than a plug-in has any use for.
  constexpr size_t kMaxSize = 256 << 20;
  if (size == 0 || size > kMaxSize) return nullptr;
  const std::string name = NewName();
  const int fd =
      shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(size)) == 0)
    memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (memory == MAP_FAILED) {
    shm_unlink(name.c_str());
    return nullptr;
  }
  return std::unique_ptr<SharedBuffer>(new SharedBuffer(name, memory, size));
}

SharedBuffer::~SharedBuffer() {
  // In case the plug-in process never opened it.
  shm_unlink(name_.c_str());
  munmap(memory_, size_);
}

}  // namespace plugin
