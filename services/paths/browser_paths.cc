#include "services/paths/browser_paths.h"

#include <algorithm>
#include <variant>

#include "platform/base/path_service.h"

namespace paths {
namespace {

namespace fs = std::filesystem;
using base::UserFolder;

enum Presence { kMayBeMissing, kCreated, kMustExist };

struct Entry {
  PathKey key;
  // Another key, or a folder of the user's.
  std::variant<int, UserFolder> source;
  const char* suffix = nullptr;
  Presence presence = kMayBeMissing;
};

constexpr Entry kEntries[] = {
    {kAppDir, base::kModuleDir},
    {kLogsDir, kUserDataDir},
    {kUserDataDir, base::kLocalAppDataDir, nullptr, kCreated},
    {kCrashDumpsDir, base::kLocalAppDataDir, "Crash Reports", kCreated},
    {kDiagnosticsDir, base::kLocalAppDataDir, "Diagnostics"},
    {kResourcesDir, kAppDir, "resources"},
    {kInspectorDir, kResourcesDir, "inspector"},
    {kDictionariesDir, base::kExeDir, "Dictionaries", kCreated},
    {kUserDocumentsDir, UserFolder::kDocuments, nullptr, kCreated},
    {kUserMusicDir, UserFolder::kMusic},
    {kUserPicturesDir, UserFolder::kPictures},
    {kUserVideosDir, UserFolder::kVideos},
    {kDownloadsFallbackDir, UserFolder::kDocuments, "Downloads"},
    {kDownloadsDir, UserFolder::kDownloads},
    {kInternalPluginsDir, base::kModuleDir},
    {kExtensionsDir, base::kModuleDir, "extensions", kCreated},
    {kDefaultAppsDir, kAppDir, "default_apps"},
    {kPepperFlashDir, base::kModuleDir, "PepperFlash"},
    {kUserPepperFlashDir, kUserDataDir, "PepperFlash"},
    {kModuleFile, base::kModuleFile},
    {kLocalStateFile, kUserDataDir, "Local State"},
    {kScriptLogFile, kUserDataDir, "script.log"},
    {kPepperFlashPluginFile, kPepperFlashDir, "pepflashplayer.dll"},
    {kInternalNaClPluginDir, base::kModuleDir, "internal-nacl-plugin"},
    {kUserPnaclDir, kUserDataDir, "pnacl"},
    {kPnaclDir, base::kModuleDir, "pnacl"},
    {kResourcesPakFile, base::kModuleDir, "resources.pak"},
    {kResourcesExtensionDir, base::kModuleDir, "resources/extension"},
    {kGcmStoreDir, kUserDataDir, "GCM Store"},
    {kTestDataDir, base::kModuleDir, "test_data", kMustExist},
    {kChromeTestDataDir, base::kSourceRootDir, "chrome/test/data", kMustExist},
    {kTestToolsDir, base::kSourceRootDir, "chrome/tools/test", kMustExist},
};

std::optional<fs::path> BrowserPathProvider(int key) {
  const Entry* entry = std::ranges::find(kEntries, key, &Entry::key);
  if (entry == std::end(kEntries)) return std::nullopt;

  const auto* folder = std::get_if<UserFolder>(&entry->source);
  auto path = folder ? base::GetUserFolder(*folder)
                     : base::PathService::Get(std::get<int>(entry->source));
  if (!path) return std::nullopt;
  if (entry->suffix) *path /= entry->suffix;

  std::error_code error;
  if (entry->presence == kCreated) fs::create_directories(*path, error);
  if (entry->presence != kMayBeMissing &&
      (error || !fs::exists(*path, error))) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

void RegisterPathProvider() {
  base::PathService::RegisterProvider(BrowserPathProvider, kAppDir, kEndOfKeys);
}

}  // namespace paths
