#include "platform/base/path_service.h"

#include <glib.h>

#include <map>
#include <mutex>

#include "platform/base/process.h"

namespace base {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> BasePathProvider(int key) {
  switch (key) {
    case kExeDir:
    case kModuleDir:
      return GetExecutablePath().parent_path();
    case kExeFile:
    case kModuleFile:
      return GetExecutablePath();
    case kSourceRootDir:
      return GetExecutablePath().parent_path().parent_path().parent_path();
    case kTempDir:
      return g_get_tmp_dir();
    case kHomeDir:
      return g_get_home_dir();
    case kUserDesktopDir:
      return GetUserFolder(UserFolder::kDesktop);
    case kAppDataDir:
      return g_get_user_config_dir();
    case kLocalAppDataDir:
      return g_get_user_data_dir();
  }
  return std::nullopt;
}

struct State {
  std::mutex mutex;
  std::map<int, fs::path> overrides;
  std::map<int, PathService::Provider> providers;
};

State& GetState() {
  static auto* const state = new State;
  return *state;
}

}  // namespace

fs::path GetUserFolder(UserFolder folder) {
  // In the order of UserFolder.
  static constexpr std::pair<GUserDirectory, const char*> kFolders[] = {
      {G_USER_DIRECTORY_DESKTOP, "Desktop"},
      {G_USER_DIRECTORY_DOCUMENTS, "Documents"},
      {G_USER_DIRECTORY_DOWNLOAD, "Downloads"},
      {G_USER_DIRECTORY_MUSIC, "Music"},
      {G_USER_DIRECTORY_PICTURES, "Pictures"},
      {G_USER_DIRECTORY_VIDEOS, "Videos"},
  };
  const auto [id, usual_name] = kFolders[static_cast<int>(folder)];
  const char* configured = g_get_user_special_dir(id);
  return configured ? configured : fs::path(g_get_home_dir()) / usual_name;
}

std::optional<fs::path> PathService::Get(int key) {
  State& state = GetState();
  std::unique_lock lock(state.mutex);
  if (state.overrides.contains(key)) return state.overrides[key];
  const Provider provider =
      state.providers.contains(key) ? state.providers[key] : BasePathProvider;
  lock.unlock();  // A provider may look up other keys.
  return provider(key);
}

bool PathService::Override(int key, const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (!error && !fs::exists(absolute, error)) {
    fs::create_directories(absolute, error);
  }
  if (error) return false;
  std::lock_guard lock(GetState().mutex);
  GetState().overrides[key] = absolute;
  return true;
}

void PathService::RegisterProvider(Provider provider, int begin, int end) {
  std::lock_guard lock(GetState().mutex);
  for (int key = begin; key < end; ++key) GetState().providers[key] = provider;
}

}  // namespace base
