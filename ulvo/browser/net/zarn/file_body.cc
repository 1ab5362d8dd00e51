#include "ulvo/browser/net/zarn/file_body.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/strings.h"
#include "platform/net/mime_util.h"
#include "platform/net/net_errors.h"
#include "ulvo/common/zarn/zarn_util.h"

namespace zarn {

int FileBody::Open(const std::filesystem::path& path,
                   const net::HttpByteRange& range) {
  // The system would read only up to the NUL, and so open another file.
  if (path.native().find('\0') != std::string::npos) {
    return net::ERR_FILE_NOT_FOUND;
  }
  const auto split = GetZarnArchivePath(path);
  const int error = split ? OpenMember(split->archive, split->inner, range)
                          : OpenFile(path, range);
  if (error != net::OK) return error;

  response_.mime_type = net::GetMimeTypeFromFile(path);
  if (base::ToLowerAscii(path.extension().native()) == ".svgz") {
    filter_.emplace();
  } else {
    response_.content_length = remaining_.length;
  }
  return net::OK;
}

int FileBody::OpenMember(const std::filesystem::path& archive_path,
                         const std::filesystem::path& inner,
                         const net::HttpByteRange& range) {
  auto archive = GetOrCreateZarnArchive(archive_path);
  const auto info = archive ? archive->GetFileInfo(inner) : std::nullopt;
  if (!info) return net::ERR_FILE_NOT_FOUND;
  if (info->unpacked) {
    return OpenFile(archive->CopyFileOut(inner).value_or(""), range);
  }
  archive_ = std::move(archive);
  remaining_ = {info->offset, info->size};
  return net::OK;
}

int FileBody::OpenFile(const std::filesystem::path& path,
                       const net::HttpByteRange& range) {
  // Opening a pipe must not wait for its writer.
  file_.reset(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status;
  if (!file_.is_valid() || fstat(file_.get(), &status) != 0) {
    return net::MapSystemError(errno);
  }
  if (!S_ISREG(status.st_mode)) return net::ERR_FILE_NOT_FOUND;
  const auto bounds = range.ComputeBounds(status.st_size);
  if (!bounds) return net::ERR_REQUEST_RANGE_NOT_SATISFIABLE;
  remaining_ = *bounds;
  return net::OK;
}

int FileBody::Read(std::string* piece) {
  if (!filter_) return ReadRaw(piece);
  while (auto output = filter_->TakeOutput(net::kMaxReadSize)) {
    *piece = std::move(*output);
    if (!piece->empty() || filter_->has_ended()) return net::OK;
    std::string input;
    if (const int error = ReadRaw(&input)) return error;
    if (input.empty()) break;
    filter_->AddInput(input);
  }
  return net::ERR_CONTENT_DECODING_FAILED;
}

int FileBody::ReadRaw(std::string* piece) {
  piece->resize(std::min<uint64_t>(remaining_.length, net::kMaxReadSize));
  if (piece->empty()) return net::OK;
  const ssize_t count = TEMP_FAILURE_RETRY(
      pread(archive_ ? archive_->GetFD() : file_.get(), piece->data(),
            piece->size(), remaining_.offset));
  if (count < 0) return net::MapSystemError(errno);
  if (count == 0) return net::ERR_CONTENT_LENGTH_MISMATCH;
  piece->resize(count);
  remaining_.offset += count;
  remaining_.length -= count;
  return net::OK;
}

}  // namespace zarn
