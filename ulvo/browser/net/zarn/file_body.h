// The body of a response that comes from an ordinary file or from a member of
// an archive. Its methods block; any one thread at a time may call them.

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/scoped_fd.h"
#include "platform/net/gzip_filter.h"
#include "platform/net/http_byte_range.h"
#include "platform/net/request_info.h"
#include "ulvo/common/zarn/archive.h"

namespace zarn {

class FileBody {
 public:
  // Both answer a network error code. A packed member ignores `range`.
  int Open(const std::filesystem::path& path, const net::HttpByteRange& range);
  // Leaves `piece` empty at the end.
  int Read(std::string* piece);

  // Valid once Open has succeeded.
  const net::ResponseInfo& response() const { return response_; }

 private:
  int OpenMember(const std::filesystem::path& archive_path,
                 const std::filesystem::path& inner,
                 const net::HttpByteRange& range);
  int OpenFile(const std::filesystem::path& path,
               const net::HttpByteRange& range);
  int ReadRaw(std::string* piece);

  // One of these two holds the bytes.
  std::shared_ptr<Archive> archive_;
  base::ScopedFd file_;
  net::HttpByteRange::Bounds remaining_;
  std::optional<net::GzipFilter> filter_;
  net::ResponseInfo response_;
};

}  // namespace zarn
