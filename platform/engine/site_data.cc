/*
 * Clears website data through WebKit's asynchronous data manager and answers when the work has
 * ended. The HTTP cache, and storage without an origin, go in one call by type. For a single
 * origin the work splits in three: a storage cleaner for local storage, IndexedDB and service
 * workers, the cookies of the host, and WebKit's records by host. These share a counter, and the
 * last to finish runs the caller's callback, so each has to report exactly once, even with nothing
 * to do.
 */
#include "platform/engine/site_data.h"

#include <memory>
#include <utility>

#include "platform/base/browser_threads.h"
#include "platform/base/internal/async.h"
#include "platform/base/strings.h"
#include "platform/engine/internal/browser_context_impl.h"
#include "platform/engine/internal/origin_storage_cleaner.h"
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

// Bits without a row in the table add nothing: kFileSystems alone gives 0, while kCookies |
// kFileSystems gives the cookie type alone. Callers check for 0 and then skip WebKit altogether.
WebKitWebsiteDataTypes ToWebsiteDataTypes(uint32_t types) {
  int result = 0;
  for (const auto& [type, webkit_types] : kWebsiteDataTypes) {
    if (types & type) result |= webkit_types;
  }
  return WebKitWebsiteDataTypes(result);
}

void Clear(WebKitWebsiteDataManager* manager, WebKitWebsiteDataTypes types,
           std::function<void(bool)> done) {
  // The time span of 0 means data of any age, not just what changed recently.
  base::CallAsync(
      webkit_website_data_manager_clear, manager, types, 0,
      nullptr)([manager, done = std::move(done)](GAsyncResult* result) {
    done(webkit_website_data_manager_clear_finish(manager, result, nullptr));
  });
}

// Those of `host` alone, not of the domains above it.
void DeleteHostCookies(WebKitWebsiteDataManager* manager,
                       const std::string& host, std::function<void()> done) {
  WebKitCookieManager* const cookies =
      webkit_website_data_manager_get_cookie_manager(manager);
  base::CallAsync(webkit_cookie_manager_get_all_cookies, cookies,
                  nullptr)([=, done = std::move(done)](GAsyncResult* result) {
    GList* const list =
        webkit_cookie_manager_get_all_cookies_finish(cookies, result, nullptr);
    // Takes over the matching cookies, which have to live until their own deletion has finished;
    // the others are freed in the loop.
    auto doomed = std::make_shared<std::vector<SoupCookie*>>();
    for (GList* item = list; item; item = item->next) {
      auto* const cookie = static_cast<SoupCookie*>(item->data);
      std::string_view domain = soup_cookie_get_domain(cookie);
      if (domain.starts_with('.')) domain.remove_prefix(1);
      if (base::ToLowerAscii(domain) == host) {
        doomed->push_back(cookie);
      } else {
        soup_cookie_free(cookie);
      }
    }
    // Frees the list's links alone, since each cookie has been freed or moved to the doomed ones
    // by now.
    g_list_free(list);
    // With no deletion to wait for, nothing would ever count down to the answer. A listing that
    // failed gives a null list and ends here too.
    if (doomed->empty()) return done();
    const auto pending = std::make_shared<size_t>(doomed->size());
    for (SoupCookie* cookie : *doomed) {
      base::CallAsync(webkit_cookie_manager_delete_cookie, cookies, cookie,
                      nullptr)([=](GAsyncResult* result) {
        webkit_cookie_manager_delete_cookie_finish(cookies, result, nullptr);
        soup_cookie_free(cookie);
        if (--*pending == 0) done();
      });
    }
  });
}

// The records that WebKit keeps under `host` or a domain above it.
void RemoveHostRecords(WebKitWebsiteDataManager* manager,
                       WebKitWebsiteDataTypes types, const std::string& host,
                       std::function<void()> done) {
  // Answers in a later task, as the fetch would, so that the caller never sees its callback run
  // inside the call.
  if (types == 0) return base::UiThread()->PostTask(std::move(done));
  base::CallAsync(webkit_website_data_manager_fetch, manager, types,
                  nullptr)([=, done = std::move(done)](GAsyncResult* result) {
    GList* const records =
        webkit_website_data_manager_fetch_finish(manager, result, nullptr);
    GList* chosen = nullptr;
    for (GList* item = records; item; item = item->next) {
      auto* const record = static_cast<WebKitWebsiteData*>(item->data);
      const std::string name =
          base::ToLowerAscii(webkit_website_data_get_name(record));
      if (name == host || host.ends_with('.' + name)) {
        chosen = g_list_prepend(chosen, record);
      }
    }
    // The chosen list borrows its records from the full one, so both must last until the removal
    // is over. Then the links of the first go, and the records are released once, through the
    // second.
    const auto finish = [records, chosen, done] {
      g_list_free(chosen);
      g_list_free_full(records, GDestroyNotify(webkit_website_data_unref));
      done();
    };
    if (!chosen) return finish();
    base::CallAsync(webkit_website_data_manager_remove, manager, types, chosen,
                    nullptr)([manager, finish](GAsyncResult* result) {
      webkit_website_data_manager_remove_finish(manager, result, nullptr);
      finish();
    });
  });
}

}  // namespace

void ClearHttpCache(BrowserContext& context, std::function<void(int)> done) {
  Clear(context.impl().data_manager(),
        WebKitWebsiteDataTypes(WEBKIT_WEBSITE_DATA_DISK_CACHE |
                               WEBKIT_WEBSITE_DATA_MEMORY_CACHE),
        [done = std::move(done)](bool cleared) {
          done(cleared ? net::OK : net::ERR_FAILED);
        });
}

void ClearStorage(BrowserContext& context, uint32_t types,
                  const std::optional<base::Url>& origin,
                  std::function<void()> done) {
  WebKitWebsiteDataManager* const manager = context.impl().data_manager();
  if (!origin) {
    const WebKitWebsiteDataTypes webkit_types = ToWebsiteDataTypes(types);
    // The mask may hold nothing that WebKit knows, and the caller still gets its answer, in a
    // later task.
    if (webkit_types == 0) return base::UiThread()->PostTask(std::move(done));
    return Clear(manager, webkit_types,
                 [done = std::move(done)](bool) { done(); });
  }
  // The last of the three to finish answers.
  const auto pending = std::make_shared<int>(3);
  // Copies of this go to all three parts, so the count is shared between them. A part that is
  // skipped posts it instead; without that the count would stop above 0 and the caller would wait
  // forever.
  const auto finish = [pending, done = std::move(done)] {
    if (--*pending == 0) done();
  };
  const OriginStorageCleaner::Kinds kinds{
      .local_storage = (types & kLocalStorage) != 0,
      .indexed_db = (types & kIndexedDB) != 0,
      .service_workers = (types & kServiceWorkers) != 0,
  };
  if (kinds.local_storage || kinds.indexed_db || kinds.service_workers) {
    OriginStorageCleaner::Start(context, *origin, kinds, finish);
  } else {
    base::UiThread()->PostTask(finish);
  }
  const std::string host = base::ToLowerAscii(origin->host());
  if (types & kCookies) {
    DeleteHostCookies(manager, host, finish);
  } else {
    base::UiThread()->PostTask(finish);
  }
  // Kinds that WebKit has given up, and that only its records by host reach.
  RemoveHostRecords(manager, ToWebsiteDataTypes(types & (kAppCache | kWebSQL)),
                    host, finish);
}

}  // namespace engine
