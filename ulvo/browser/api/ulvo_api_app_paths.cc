// The methods of `app` that give names to the keys of the path service.

#include "platform/base/path_service.h"
#include "quellmark/browser/paths.h"
#include "services/paths/browser_paths.h"
#include "ulvo/browser/api/ulvo_api_app.h"

namespace ulvo::api {
namespace {

constexpr std::pair<std::string_view, int> kPathNames[] = {
    {"appData", base::kAppDataDir},
    {"userData", quellmark::kUserDataDir},
    {"cache", base::kAppDataDir},
    {"userCache", quellmark::kUserCacheDir},
    {"home", base::kHomeDir},
    {"temp", base::kTempDir},
    {"userDesktop", base::kUserDesktopDir},
    {"desktop", base::kUserDesktopDir},
    {"exe", base::kExeFile},
    {"module", base::kModuleFile},
    {"documents", paths::kUserDocumentsDir},
    {"downloads", paths::kDownloadsDir},
    {"music", paths::kUserMusicDir},
    {"pictures", paths::kUserPicturesDir},
    {"videos", paths::kUserVideosDir},
};

std::optional<int> GetPathConstant(std::string_view name) {
  for (const auto& [known, key] : kPathNames) {
    if (known == name) return key;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path App::GetPath(fenk::Arguments* args,
                                   const std::string& name) {
  if (const auto key = GetPathConstant(name)) {
    if (auto path = base::PathService::Get(*key)) return *path;
  }
  args->ThrowError("Failed to get path");
  return {};
}

void App::SetPath(fenk::Arguments* args, const std::string& name,
                  const std::filesystem::path& path) {
  const auto key = GetPathConstant(name);
  if (!key || !base::PathService::Override(*key, path))
    args->ThrowError("Failed to set path");
}

}  // namespace ulvo::api
