/*
 * Reads and writes whole files through GLib, and reports a failure by the return value alone.
 */
#include "platform/base/files.h"

#include <glib.h>

#include "platform/base/glib_ptr.h"

namespace base {

std::optional<std::string> ReadFileToString(const std::filesystem::path& path) {
  GCharPtr contents;
  gsize size;
  // The temporary OutPtr fills `contents` as the condition ends, in time for the read below.
  if (!g_file_get_contents(path.c_str(), OutPtr(contents), &size, nullptr)) {
    return std::nullopt;
  }
  // The explicit size keeps any zero bytes.
  return std::string(contents.get(), size);
}

bool WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view contents) {
  std::error_code ignored;  // The write fails as well.
  std::filesystem::create_directories(path.parent_path(), ignored);
  return g_file_set_contents(path.c_str(), contents.data(), contents.size(),
                             nullptr);
}

}  // namespace base
