// The methods of a session that clear its cache and the storage of sites.

#include <algorithm>
#include <optional>

#include "native_fenk/callback.h"
#include "platform/base/browser_threads.h"
#include "platform/base/strings.h"
#include "platform/engine/site_data.h"
#include "ulvo/browser/api/ulvo_api_session.h"

namespace ulvo::api {
namespace {

// The names that "storages" takes.
constexpr std::pair<std::string_view, uint32_t> kStorageTypes[] = {
    {"appcache", engine::kAppCache},
    {"cookies", engine::kCookies},
    {"filesystem", engine::kFileSystems},
    {"indexdb", engine::kIndexedDB},
    {"localstorage", engine::kLocalStorage},
    {"shadercache", engine::kShaderCache},
    {"websql", engine::kWebSQL},
    {"serviceworkers", engine::kServiceWorkers},
};

// What "clearStorageData" is asked to clear. Its "quotas" are not read, since
// WebKit keeps no temporary, persistent or syncable storage apart.
struct ClearStorageDataOptions {
  // Every site without one.
  std::optional<std::string> origin;
  uint32_t storage_types = 0xFFFFFFFF;
};

ClearStorageDataOptions ReadOptions(const fenk::Dictionary& options) {
  ClearStorageDataOptions result;
  options.Get("origin", &result.origin);
  if (std::vector<std::string> names; options.Get("storages", &names)) {
    result.storage_types = 0;
    for (const std::string& name : names) {
      const auto entry =
          std::ranges::find(kStorageTypes, base::ToLowerAscii(name),
                            &std::pair<std::string_view, uint32_t>::first);
      if (entry != std::end(kStorageTypes))
        result.storage_types |= entry->second;
    }
  }
  return result;
}

}  // namespace

void Session::ClearCache(const std::function<void(int)>& done) {
  engine::ClearHttpCache(*browser_context_, done);
}

void Session::ClearStorageData(fenk::Arguments* args) {
  ClearStorageDataOptions options;
  if (fenk::Dictionary dictionary; args->GetNext(&dictionary)) {
    options = ReadOptions(dictionary);
  }
  std::function<void()> done;
  if (!args->GetNext(&done)) return args->ThrowError();

  std::optional<base::Url> origin;
  if (options.origin) {
    origin.emplace(*options.origin);
    // An origin that names no host must not stand for every one.
    if (!origin->is_valid() || origin->host().empty()) {
      return base::UiThread()->PostTask(done);
    }
  }
  engine::ClearStorage(*browser_context_, options.storage_types, origin, done);
}

}  // namespace ulvo::api
