#include "platform/engine/site_data.h"

#include <memory>

#include "platform/base/browser_threads.h"
#include "platform/base/internal/async.h"
#include "platform/base/strings.h"
#include "platform/engine/internal/browser_context_impl.h"
#include "platform/net/net_errors.h"

namespace engine {
namespace {

constexpr std::pair<uint32_t, int> kWebsiteDataTypes[] = {
    {kAppCache, WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE},
    {kCookies, WEBKIT_WEBSITE_DATA_COOKIES},
    {kIndexedDB, WEBKIT_WEBSITE_DATA_INDEXEDDB_DATABASES},
    {kLocalStorage, WEBKIT_WEBSITE_DATA_LOCAL_STORAGE},
    {kWebSQL, WEBKIT_WEBSITE_DATA_WEBSQL_DATABASES},
    {kServiceWorkers, WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS |
                          WEBKIT_WEBSITE_DATA_DOM_CACHE},
};

WebKitWebsiteDataTypes ToWebsiteDataTypes(uint32_t types) {
  int result = 0;
  for (const auto& [type, webkit_types] : kWebsiteDataTypes) {
    if (types & type) result |= webkit_types;
  }
  return WebKitWebsiteDataTypes(result);
}

// Whether WebKit's record, named after a host or the domain above it, holds
// the storage of `host`.
bool IsRecordOf(WebKitWebsiteData* record, const std::string& host) {
  const std::string name =
      base::ToLowerAscii(webkit_website_data_get_name(record));
  return name == host || host.ends_with('.' + name);
}

void Clear(WebKitWebsiteDataManager* manager, WebKitWebsiteDataTypes types,
           std::function<void(bool)> done) {
  base::CallAsync(webkit_website_data_manager_clear, manager, types, 0,
                  nullptr)([manager, done](GAsyncResult* result) {
    done(webkit_website_data_manager_clear_finish(manager, result, nullptr));
  });
}

}  // namespace

void ClearHttpCache(BrowserContext& context, std::function<void(int)> done) {
  Clear(context.impl().data_manager(),
        WebKitWebsiteDataTypes(WEBKIT_WEBSITE_DATA_DISK_CACHE |
                               WEBKIT_WEBSITE_DATA_MEMORY_CACHE),
        [done](bool cleared) { done(cleared ? net::OK : net::ERR_FAILED); });
}

void ClearStorage(BrowserContext& context, uint32_t types,
                  const std::optional<std::string>& host,
                  std::function<void()> done) {
  WebKitWebsiteDataManager* const manager = context.impl().data_manager();
  const WebKitWebsiteDataTypes webkit_types = ToWebsiteDataTypes(types);
  if (webkit_types == 0) return base::UiThread()->PostTask(done);
  if (!host) return Clear(manager, webkit_types, [done](bool) { done(); });
  base::CallAsync(
      webkit_website_data_manager_fetch, manager, webkit_types,
      nullptr)([=, host = base::ToLowerAscii(*host)](GAsyncResult* result) {
    GList* const records =
        webkit_website_data_manager_fetch_finish(manager, result, nullptr);
    GList* chosen = nullptr;
    for (GList* item = records; item; item = item->next) {
      auto* const record = static_cast<WebKitWebsiteData*>(item->data);
      if (IsRecordOf(record, host)) chosen = g_list_prepend(chosen, record);
    }
    const auto finish = [records, chosen, done] {
      g_list_free(chosen);
      g_list_free_full(records, GDestroyNotify(webkit_website_data_unref));
      done();
    };
    if (!chosen) return finish();
    base::CallAsync(webkit_website_data_manager_remove, manager, webkit_types,
                    chosen, nullptr)([manager, finish](GAsyncResult* result) {
      webkit_website_data_manager_remove_finish(manager, result, nullptr);
      finish();
    });
  });
}

}  // namespace engine
