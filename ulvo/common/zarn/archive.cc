#include "ulvo/common/zarn/archive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "ulvo/common/zarn/path_lookup.h"

namespace zarn {
namespace {

constexpr uint32_t kSizeBlockLength = 8;

// Takes a word off the front of `bytes`.
std::optional<uint32_t> TakeWord(std::string_view& bytes) {
  static_assert(std::endian::native == std::endian::little);
  uint32_t word;
  if (bytes.size() < sizeof(word)) return std::nullopt;
  std::memcpy(&word, bytes.data(), sizeof(word));
  bytes.remove_prefix(sizeof(word));
  return word;
}

// A block opens with the size of its payload and ends with that payload, which
// starts on a word boundary. A malformed block has an empty one.
std::string_view GetPayload(std::string_view block) {
  const std::optional<uint32_t> size = TakeWord(block);
  if (!size || *size > block.size() || (block.size() - *size) % 4) return {};
  return block.substr(block.size() - *size);
}

std::optional<uint32_t> ParseSizeBlock(std::string_view block) {
  std::string_view payload = GetPayload(block);
  return TakeWord(payload);
}

std::optional<std::string_view> ParseHeaderBlock(std::string_view block) {
  std::string_view payload = GetPayload(block);
  const std::optional<uint32_t> length = TakeWord(payload);
  if (!length || *length > payload.size()) return std::nullopt;
  return payload.substr(0, *length);
}

// Null unless `json` is an object.
base::Value ParseHeader(std::string_view json) {
  std::string error;
  try {
    base::Value header = base::Value::parse(json);
    if (header.is_object()) return header;
  } catch (const std::exception& exception) {
    error = exception.what();
  }
  LOG(ERROR) << "Failed to parse header: " << error;
  return nullptr;
}

std::optional<uint64_t> ParseOffset(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  return base::ParseNumber<uint64_t>(text);
}

}  // namespace

// Not blocking, because the name may be that of a pipe.
Archive::Archive(std::filesystem::path path)
    : path_(std::move(path)),
      file_(open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}

bool Archive::Init() {
  if (!file_.is_valid()) return false;

  const auto size_block = ReadBytes(0, kSizeBlockLength);
  if (!size_block) {
    PLOG(ERROR) << "Failed to read header size from " << path_.native();
    return false;
  }
  const auto size = ParseSizeBlock(*size_block);
  if (!size) {
    LOG(ERROR) << "Failed to parse header size from " << path_.native();
    return false;
  }
  const auto header_block = ReadBytes(kSizeBlockLength, *size);
  if (!header_block) {
    PLOG(ERROR) << "Failed to read header from " << path_.native();
    return false;
  }
  const auto json = ParseHeaderBlock(*header_block);
  if (!json) {
    LOG(ERROR) << "Failed to parse header from " << path_.native();
    return false;
  }
  header_ = ParseHeader(*json);
  header_size_ = uint64_t{kSizeBlockLength} + *size;
  return header_.is_object();
}

std::optional<Archive::FileInfo> Archive::GetFileInfo(
    const std::filesystem::path& path) const {
  return ReadFileInfoFromNode(PathLookup(header_).Follow(path.native()));
}

std::optional<Archive::Stats> Archive::Stat(
    const std::filesystem::path& path) const {
  const base::Value* node = PathLookup(header_).GetNodeFromPath(path.native());
  if (!node) return std::nullopt;
  if (node->contains("link")) return Stats{.is_link = true};
  if (node->contains("files")) return Stats{.is_directory = true};
  const auto info = ReadFileInfoFromNode(node);
  if (!info) return std::nullopt;
  return Stats{*info, /*is_file=*/true};
}

std::optional<std::vector<std::filesystem::path>> Archive::Readdir(
    const std::filesystem::path& path) const {
  const base::Value* files =
      GetFilesNode(PathLookup(header_).Follow(path.native()));
  if (!files) return std::nullopt;
  std::vector<std::filesystem::path> names;
  for (const auto& entry : files->items()) names.emplace_back(entry.key());
  return names;
}

std::optional<std::filesystem::path> Archive::Realpath(
    const std::filesystem::path& path) const {
  const base::Value* node = PathLookup(header_).GetNodeFromPath(path.native());
  if (!node) return std::nullopt;
  // A link that leads nowhere has no real path, nor one whose target climbs
  // out of the archive: reading through either finds nothing.
  PathLookup target(header_);
  if (!target.Follow(path.native()) ||
      std::ranges::find(target.trail(), "..") != target.trail().end())
    return std::nullopt;
  return base::Find<std::string>(*node, "link").value_or(path.native());
}

std::optional<std::filesystem::path> Archive::CopyFileOut(
    const std::filesystem::path& path) {
  PathLookup lookup(header_);
  const auto info = ReadFileInfoFromNode(lookup.Follow(path.native()));
  if (!info) return std::nullopt;

  if (info->unpacked) {
    std::filesystem::path file = path_.native() + ".unpacked";
    for (std::string_view name : lookup.trail()) {
      if (name == "..") return std::nullopt;  // It would leave the side folder.
      file /= name;
    }
    return file;
  }

  std::lock_guard lock(external_files_mutex_);
  const auto [entry, is_new] = external_files_.try_emplace(path);
  ScopedTemporaryFile& copy = entry->second;
  if (is_new && !copy.InitFromFile(file_, path.extension(), info->offset,
                                   info->size, info->executable)) {
    external_files_.erase(entry);
    return std::nullopt;
  }
  return copy.path();
}

std::optional<std::string> Archive::ReadBytes(uint64_t offset,
                                              uint32_t size) const {
  std::string bytes;
  if (size == 0) return bytes;

  // A damaged size must not decide how much is allocated.
  struct stat status;
  if (fstat(file_.get(), &status) != 0) return std::nullopt;
  const uint64_t length = status.st_size;
  if (offset > length || size > length - offset) {
    errno = ENODATA;
    return std::nullopt;
  }
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  for (size_t done = 0; done < size;) {
    const ssize_t count = TEMP_FAILURE_RETRY(
        pread(file_.get(), bytes.data() + done, size - done, offset + done));
    if (count <= 0) return std::nullopt;
    done += count;
  }
  return bytes;
}

std::optional<Archive::FileInfo> Archive::ReadFileInfoFromNode(
    const base::Value* node) const {
  if (!node) return std::nullopt;
  const int32_t size = base::Find<int32_t>(*node, "size").value_or(-1);
  if (size < 0) return std::nullopt;
  FileInfo info{.size = static_cast<uint32_t>(size)};

  info.unpacked = base::Find<bool>(*node, "unpacked").value_or(false);
  if (info.unpacked) return info;

  const auto offset =
      ParseOffset(base::Find<std::string>(*node, "offset").value_or(""));
  if (!offset || *offset > UINT64_MAX - header_size_ - info.size) {
    return std::nullopt;
  }
  info.offset = header_size_ + *offset;
  info.executable = base::Find<bool>(*node, "executable").value_or(false);
  return info;
}

}  // namespace zarn
