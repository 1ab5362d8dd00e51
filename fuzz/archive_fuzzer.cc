// An archive file as it might arrive damaged or forged: opens it, then walks
// every directory it claims, and reads every member it lists.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/base/scoped_fd.h"
#include "ulvo/common/zarn/archive.h"

namespace {

void Walk(zarn::Archive& archive, const std::string& folder, int depth) {
  const auto names = archive.Readdir(folder);
  if (!names || depth == 8) return;
  for (const auto& name : *names) {
    const std::string path = folder + "/" + name.native();
    archive.Stat(path);
    archive.Realpath(path);
    const auto info = archive.GetFileInfo(path);
    if (info && !info->unpacked) archive.ReadBytes(info->offset, info->size);
    // An unpacked member is a file in the side folder, and never outside it.
    if (info && info->unpacked) {
      if (const auto file = archive.CopyFileOut(path);
          file && !file->lexically_normal().native().starts_with(
                      archive.path().native() + ".unpacked/")) {
        __builtin_trap();
      }
    }
    Walk(archive, path, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const base::ScopedFd file(memfd_create("archive", MFD_CLOEXEC));
  if (ftruncate(file.get(), 0) != 0 ||
      pwrite(file.get(), data, size, 0) != ssize_t(size)) {
    return 0;
  }
  zarn::Archive archive("/proc/self/fd/" + std::to_string(file.get()));
  if (!archive.Init()) return 0;
  Walk(archive, "", 0);
  // Names that need the lookup's own handling.
  for (const char* path : {"a/b/c", "..", "a\\..\\b", "/", "a//b/"}) {
    archive.Stat(path);
    archive.GetFileInfo(path);
  }
  return 0;
}
