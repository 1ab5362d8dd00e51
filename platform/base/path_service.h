// Well-known files and folders by key. The service answers the keys below
// itself, and higher layers register providers for ranges of their own. Any
// thread may use it.

#pragma once

#include <filesystem>
#include <optional>

namespace base {

enum PathKey {
  kExeDir = 2,
  // The module is the file that holds this code, which is the executable.
  kModuleDir = 3,
  kTempDir = 4,
  kHomeDir = 5,
  kExeFile = 6,
  kModuleFile = 7,
  kSourceRootDir = 8,
  kUserDesktopDir = 9,
  // $XDG_CONFIG_HOME and $XDG_DATA_HOME.
  kAppDataDir = 109,
  kLocalAppDataDir = 110,
};

enum class UserFolder {
  kDesktop,
  kDocuments,
  kDownloads,
  kMusic,
  kPictures,
  kVideos
};

// The folder that the user has configured, or else its usual place in the home
// folder. It need not exist.
std::filesystem::path GetUserFolder(UserFolder folder);

class PathService {
 public:
  using Provider = std::optional<std::filesystem::path> (*)(int key);

  static std::optional<std::filesystem::path> Get(int key);

  // Makes `path` the answer for `key`, as an absolute path. If nothing is
  // there, a folder is created; false if that fails.
  static bool Override(int key, const std::filesystem::path& path);

  // For the keys from `begin` up to, but not including, `end`.
  static void RegisterProvider(Provider provider, int begin, int end);
};

}  // namespace base
