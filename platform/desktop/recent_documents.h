// The desktop's list of recently used files, which all applications share. The
// functions block, and fail silently.

#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// Does nothing unless `path` exists.
void AddRecentDocument(const std::string& app_id,
                       const std::filesystem::path& path);

// A file that another application has used as well stays listed for that one.
void ClearRecentDocuments(const std::string& app_id);

}  // namespace desktop
