/*
 * Finds the user data directory, chosen or default.
 */
#include "quellmark/browser/paths.h"

#include "platform/base/path_service.h"
#include "quellmark/browser/browser_client.h"

namespace quellmark {

std::filesystem::path GetUserDataDirOrDefault() {
  if (auto chosen = base::PathService::Get(kUserDataDir)) return *chosen;
  const std::filesystem::path name = BrowserClient::Get().GetApplicationName();
  // Appending an absolute path would discard the directory before it, so the name is made
  // relative.
  return *base::PathService::Get(base::kAppDataDir) / name.relative_path();
}

}  // namespace quellmark
