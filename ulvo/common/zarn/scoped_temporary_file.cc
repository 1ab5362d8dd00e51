#include "ulvo/common/zarn/scoped_temporary_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/temporary_files.h"

namespace zarn {

ScopedTemporaryFile::~ScopedTemporaryFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

bool ScopedTemporaryFile::InitFromFile(const base::ScopedFd& source,
                                       const std::string& extension,
                                       uint64_t offset, uint64_t size,
                                       bool executable) {
  const base::ScopedFd file = Init(extension);
  if (!file.is_valid()) return false;
  for (off_t position = offset; size > 0;) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(sendfile(file.get(), source.get(), &position, size));
    if (count <= 0) return false;
    size -= count;
  }
  return !executable || fchmod(file.get(), S_IRWXU) == 0;
}

base::ScopedFd ScopedTemporaryFile::Init(const std::string& extension) {
  std::string name = base::GetTemporaryFilePrefix() + "XXXXXX" + extension;
  base::ScopedFd file(mkostemps(name.data(), extension.size(), O_CLOEXEC));
  if (file.is_valid()) path_ = name;
  return file;
}

}  // namespace zarn
