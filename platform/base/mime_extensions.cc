#include "platform/base/mime_extensions.h"

#include <gio/gio.h>

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace base {
namespace {

// Lines of the form "50:image/png:*.png". GIO only looks up the other way.
std::vector<std::string> ReadGlobs() {
  std::vector<std::filesystem::path> folders = {g_get_user_data_dir()};
  for (auto* each = g_get_system_data_dirs(); *each; ++each) {
    folders.emplace_back(*each);
  }
  std::string text;
  for (const auto& folder : folders) {
    text += ReadFileToString(folder / "mime/globs2").value_or("") + '\n';
  }
  return SplitString(text, '\n');
}

}  // namespace

std::vector<std::string> GetExtensionsForMimeType(std::string_view mime_type) {
  // The database lists a type under one of its names only.
  const GCharPtr wanted(
      g_content_type_from_mime_type(ToLowerAscii(mime_type).c_str()));
  const std::string pattern = ToLowerAscii(wanted.get());
  std::vector<std::string> extensions;
  for (const std::string& line : ReadGlobs()) {
    const std::vector<std::string> fields = SplitString(line, ':');
    if (fields.size() < 3 || !fields[2].starts_with("*.") ||
        !g_pattern_match_simple(pattern.c_str(),
                                ToLowerAscii(fields[1]).c_str())) {
      continue;
    }
    const std::string extension = fields[2].substr(2);
    if (extension.find_first_of("*?[") == extension.npos &&
        !std::ranges::count(extensions, extension)) {
      extensions.push_back(extension);
    }
  }
  return extensions;
}

}  // namespace base
