#include "ulvo/common/zarn/zarn_util.h"

#include <map>
#include <mutex>

#include "platform/base/files.h"
#include "platform/base/strings.h"

namespace zarn {

std::optional<ArchivePath> GetZarnArchivePath(
    const std::filesystem::path& full_path) {
  for (std::filesystem::path candidate = full_path;
       candidate.has_relative_path(); candidate = candidate.parent_path()) {
    if (!base::ToLowerAscii(candidate.native()).ends_with(".zarn")) continue;
    const size_t inner =
        full_path.native().find_first_not_of('/', candidate.native().size());
    if (inner == std::string::npos) break;
    return ArchivePath{candidate, full_path.native().substr(inner)};
  }
  return std::nullopt;
}

std::shared_ptr<Archive> GetOrCreateZarnArchive(
    const std::filesystem::path& path) {
  static std::mutex mutex;
  // Never destroyed: other threads may still be reading as the process ends.
  static auto& cache = *new std::map<std::string, std::shared_ptr<Archive>>();

  std::lock_guard lock(mutex);
  if (const auto found = cache.find(path); found != cache.end()) {
    return found->second;
  }
  auto archive = std::make_shared<Archive>(path);
  if (!archive->Init()) return nullptr;
  return cache[path] = std::move(archive);
}

std::optional<std::string> ReadFileToString(const std::filesystem::path& path) {
  const auto split = GetZarnArchivePath(path);
  if (!split) return base::ReadFileToString(path);

  const auto archive = GetOrCreateZarnArchive(split->archive);
  const auto info = archive ? archive->GetFileInfo(split->inner) : std::nullopt;
  if (!info) return std::nullopt;
  if (!info->unpacked) return archive->ReadBytes(info->offset, info->size);

  const auto real_path = archive->CopyFileOut(split->inner);
  return real_path ? base::ReadFileToString(*real_path) : std::nullopt;
}

}  // namespace zarn
