#include "platform/engine/internal/engine_cookie_store.h"

#include "platform/base/browser_threads.h"
#include "platform/base/internal/async.h"
#include "platform/engine/internal/browser_context_impl.h"

namespace engine {
namespace {

using CookiePtr = base::CPtr<SoupCookie, soup_cookie_free>;

WebKitCookieManager* GetManager(const std::weak_ptr<BrowserContext>& weak) {
  const auto context = weak.lock();
  return context ? webkit_website_data_manager_get_cookie_manager(
                       context->impl().data_manager())
                 : nullptr;
}

std::string TakeCookieLine(GList* cookies) {
  std::string line;
  for (GList* item = cookies; item; item = item->next) {
    const CookiePtr cookie(static_cast<SoupCookie*>(item->data));
    if (!line.empty()) line += "; ";
    line += base::GCharPtr(soup_cookie_to_cookie_header(cookie.get())).get();
  }
  g_list_free(cookies);
  return line;
}

// Null unless `url` may set that cookie.
CookiePtr ParseCookie(const base::Url& url, const std::string& line) {
  const base::CPtr<GUri, g_uri_unref> origin(
      g_uri_parse(url.spec().c_str(), GUriFlags(SOUP_HTTP_URI_FLAGS), nullptr));
  CookiePtr cookie(origin ? soup_cookie_parse(line.c_str(), origin.get())
                          : nullptr);
  if (!cookie) return nullptr;
  const char* domain = soup_cookie_get_domain(cookie.get());
  if (*domain == '.' && soup_tld_domain_is_public_suffix(domain))
    return nullptr;
  return cookie;
}

}  // namespace

void EngineCookieStore::GetCookieLine(const base::Url& url,
                                      std::function<void(std::string)> done) {
  const auto reply = base::BindPostTask(base::IoThread(), std::move(done));
  base::UiThread()->PostTask([context = context_, url, reply] {
    WebKitCookieManager* const manager = GetManager(context);
    if (!manager) return reply({});
    base::CallAsync(webkit_cookie_manager_get_cookies, manager,
                    url.spec().c_str(), nullptr)([=](GAsyncResult* result) {
      reply(TakeCookieLine(
          webkit_cookie_manager_get_cookies_finish(manager, result, nullptr)));
    });
  });
}

void EngineCookieStore::SetCookieLines(const base::Url& url,
                                       std::vector<std::string> lines,
                                       std::function<void()> done) {
  base::UiThread()->PostTask([context = context_, url, lines, done] {
    // WebKit takes its operations in order, so a later read sees these.
    if (WebKitCookieManager* manager = GetManager(context)) {
      for (const std::string& line : lines) {
        if (const CookiePtr cookie = ParseCookie(url, line)) {
          webkit_cookie_manager_add_cookie(manager, cookie.get(), nullptr,
                                           nullptr, nullptr);
        }
      }
    }
    base::IoThread()->PostTask(done);
  });
}

}  // namespace engine
