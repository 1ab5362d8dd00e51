/*
 * Carries cookie reads and writes from the network side to WebKit's cookie manager and back. Each
 * call posts a task to the UI thread, looks the manager up there through the weak context, and
 * posts its answer to the IO thread. Cookies given as header lines are parsed by libsoup, while
 * those given as fields are checked here against the URL before they are built. The fractions of
 * expiry times are noted after a successful SetCookie and put back whenever cookies are read as a
 * list.
 */
#include "platform/engine/internal/engine_cookie_store.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "platform/base/browser_threads.h"
#include "platform/base/internal/async.h"
#include "platform/base/strings.h"
#include "platform/engine/internal/browser_context_impl.h"

namespace engine {

// WebKit keeps an expiry in whole seconds. This keeps what a script gave beyond
// them, for as long as WebKit's cookie of that domain, path and name keeps the
// same whole seconds.
class ExpiryFractions {
 public:
  // An expiry of 10.25 s is kept as 10 s and 250000 µs. Rounding down, also before 1970, leaves
  // the rest positive and gives the same whole seconds as MakeCookie hands to WebKit.
  void Remember(SoupCookie* cookie, std::chrono::microseconds since_epoch) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(since_epoch);
    if (whole == since_epoch) {
      // Otherwise a cookie that went from 10.25 s to exactly 10 s would still match the old entry
      // and read as 10.25 s.
      fractions_.erase(KeyOf(cookie));
    } else {
      fractions_[KeyOf(cookie)] = {whole, since_epoch - whole};
    }
  }

  // WebKit's expiry of `cookie`, with its fraction if there is one.
  void Apply(SoupCookie* cookie,
             std::chrono::system_clock::time_point& expiry) {
    const auto found = fractions_.find(KeyOf(cookie));
    if (found == fractions_.end()) return;
    // A different second means that the cookie has been set anew by other means, such as a
    // response, and the old fraction no longer belongs to it.
    if (expiry.time_since_epoch() == found->second.whole) {
      expiry += found->second.rest;
    }
  }

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  struct Fraction {
    std::chrono::seconds whole;
    std::chrono::microseconds rest;
  };

  // The domain keeps its leading dot here, so a cookie for one host and a cookie for that domain
  // and its subdomains have separate entries.
  static Key KeyOf(SoupCookie* cookie) {
    return {soup_cookie_get_domain(cookie), soup_cookie_get_path(cookie),
            soup_cookie_get_name(cookie)};
  }

  std::map<Key, Fraction> fractions_;
};

namespace {

using CookiePtr = base::CPtr<SoupCookie, soup_cookie_free>;

// For the UI thread. The context is held just for the lookup, so a pending task does not keep it
// alive.
WebKitCookieManager* GetManager(const std::weak_ptr<BrowserContext>& weak) {
  const auto context = weak.lock();
  return context ? webkit_website_data_manager_get_cookie_manager(
                       context->impl().data_manager())
                 : nullptr;
}

// Takes over the list and its cookies: each cookie is freed as the loop passes it, and the links
// at the end. Two cookies give "a=1; b=2", and a null list gives an empty line.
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
  // The origin lets libsoup fill in a missing domain or path, and refuse a domain that the host
  // does not belong to.
  const base::CPtr<GUri, g_uri_unref> origin(
      g_uri_parse(url.spec().c_str(), GUriFlags(SOUP_HTTP_URI_FLAGS), nullptr));
  CookiePtr cookie(origin ? soup_cookie_parse(line.c_str(), origin.get())
                          : nullptr);
  if (!cookie) return nullptr;
  const char* domain = soup_cookie_get_domain(cookie.get());
  // A leading dot marks a cookie that subdomains share. One for all of "co.uk" is refused, while a
  // cookie without a Domain attribute has no dot and passes even if its host is a public suffix.
  if (*domain == '.' && soup_tld_domain_is_public_suffix(domain))
    return nullptr;
  return cookie;
}

// A cookie as WebKit keeps it.
net::CanonicalCookie ToCanonical(SoupCookie* cookie,
                                 ExpiryFractions& fractions) {
  net::CanonicalCookie canonical{
      .name = soup_cookie_get_name(cookie),
      .value = soup_cookie_get_value(cookie),
      .domain = soup_cookie_get_domain(cookie),
      .path = soup_cookie_get_path(cookie),
      .secure = soup_cookie_get_secure(cookie) != FALSE,
      .http_only = soup_cookie_get_http_only(cookie) != FALSE,
  };
  // A session cookie has no expiry date, and leaves the field unset.
  if (GDateTime* expires = soup_cookie_get_expires(cookie)) {
    canonical.expiry = std::chrono::system_clock::time_point(
        std::chrono::seconds(g_date_time_to_unix(expires)));
    fractions.Apply(cookie, *canonical.expiry);
  }
  return canonical;
}

// Like TakeCookieLine, this frees both the cookies and the list.
std::vector<net::CanonicalCookie> TakeCookies(GList* cookies,
                                              ExpiryFractions& fractions) {
  std::vector<net::CanonicalCookie> list;
  for (GList* item = cookies; item; item = item->next) {
    const CookiePtr cookie(static_cast<SoupCookie*>(item->data));
    list.push_back(ToCanonical(cookie.get(), fractions));
  }
  g_list_free(cookies);
  return list;
}

// What the header syntax cannot carry, or would read as another attribute.
bool IsValidPart(std::string_view text, std::string_view also_invalid = "") {
  // Without the cast, the bytes of UTF-8 text could be negative where char is signed, and would be
  // refused as control characters.
  return std::ranges::none_of(text, [&](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ';' ||
           also_invalid.find(c) != std::string_view::npos;
  });
}

// The domain of a cookie for `host`, or nothing if `host` may not set it.
std::optional<std::string> ChooseDomain(const std::string& host,
                                        std::string domain) {
  // Without a leading dot the cookie stays with this one host.
  if (domain.empty()) return host;
  if (domain.starts_with('.')) domain.erase(0, 1);
  domain = base::ToLowerAscii(domain);
  // An address or a public suffix has no subdomains to share with, so naming itself is taken as
  // asking for a cookie of that host alone.
  if (domain == host && (g_hostname_is_ip_address(host.c_str()) ||
                         soup_tld_domain_is_public_suffix(host.c_str()))) {
    return host;
  }
  // The match must fall on a whole label. For "example.org", the host "a.example.org" has a dot at
  // 13 - 11 - 1 = 1 and passes, but "badexample.org" has a "d" at 14 - 11 - 1 = 2 and is refused.
  // Equality is tested first, so the index cannot fall below zero. A domain of just "." is empty
  // by now.
  if (domain.empty() || !IsValidPart(domain, " ,") ||
      soup_tld_domain_is_public_suffix(domain.c_str()) ||
      g_hostname_is_ip_address(host.c_str()) ||
      !(host == domain || (host.ends_with(domain) &&
                           host[host.size() - domain.size() - 1] == '.'))) {
    return std::nullopt;
  }
  return domain.insert(0, 1, '.');
}

// The folder of the URL's path, as a response from it would have it.
std::string GetDefaultPath(const base::Url& url) {
  // "/a/b" gives "/a", "/a/" gives "/a", and "/a" gives "/".
  const size_t slash = url.path().rfind('/');
  if (slash == 0 || slash == std::string::npos) return "/";
  return url.path().substr(0, slash);
}

// Null unless `url` may set such a cookie.
CookiePtr MakeCookie(const base::Url& url,
                     const net::CanonicalCookie& details) {
  // ChooseDomain lowers the case of the domain but compares the host as it is given.
  const std::string host = base::ToLowerAscii(url.host());
  const auto domain = ChooseDomain(host, details.domain);
  const std::string path =
      details.path.empty() ? GetDefaultPath(url) : details.path;
  // An equals sign in the name would move the border between name and value: "a=b" with the value
  // "c" would read back as "a" with "b=c". Either of the two may be empty, but not both.
  if (!domain || host.empty() || !IsValidPart(details.name, "=") ||
      !IsValidPart(details.value) || !IsValidPart(path) ||
      !path.starts_with('/') ||
      (details.name.empty() && details.value.empty())) {
    return nullptr;
  }
  // A maximum age of -1 makes a session cookie, which it stays unless an expiry is set below.
  CookiePtr cookie(soup_cookie_new(details.name.c_str(), details.value.c_str(),
                                   domain->c_str(), path.c_str(), -1));
  soup_cookie_set_secure(cookie.get(), details.secure);
  soup_cookie_set_http_only(cookie.get(), details.http_only);
  if (details.expiry) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(
        details.expiry->time_since_epoch());
    const base::CPtr<GDateTime, g_date_time_unref> expires(
        g_date_time_new_from_unix_utc(seconds.count()));
    // GLib has no date beyond the year 9999, so such an expiry refuses the cookie rather than
    // turning it into a session cookie.
    if (!expires) return nullptr;
    soup_cookie_set_expires(cookie.get(), expires.get());
  }
  return cookie;
}

// Runs `done` with the manager on the UI thread, or with null if the context
// is gone.
void WithManager(std::weak_ptr<BrowserContext> context,
                 std::function<void(WebKitCookieManager*)> done) {
  // The lookup waits until the task runs, since the context may go between the call and then.
  base::UiThread()->PostTask(
      [context = std::move(context), done = std::move(done)] {
        done(GetManager(context));
      });
}

void GetCookies(const std::weak_ptr<BrowserContext>& context,
                std::shared_ptr<ExpiryFractions> fractions,
                std::optional<base::Url> url,
                std::function<void(std::vector<net::CanonicalCookie>)> reply) {
  // The steps share ownership of the fractions, so a read under way can finish after the store
  // itself is gone.
  WithManager(context, [fractions, url = std::move(url),
                        reply =
                            std::move(reply)](WebKitCookieManager* manager) {
    if (!manager) return reply({});
    const auto finish = [manager, fractions, reply](GAsyncResult* result) {
      reply(TakeCookies(
          webkit_cookie_manager_get_cookies_finish(manager, result, nullptr),
          *fractions));
    };
    // With a URL, WebKit picks the cookies that a request to it would carry; without one, the
    // whole store is listed.
    if (url) {
      base::CallAsync(webkit_cookie_manager_get_cookies, manager,
                      url->spec().c_str(), nullptr)(finish);
    } else {
      base::CallAsync(webkit_cookie_manager_get_all_cookies, manager, nullptr)(
          [manager, fractions, reply](GAsyncResult* result) {
            reply(TakeCookies(webkit_cookie_manager_get_all_cookies_finish(
                                  manager, result, nullptr),
                              *fractions));
          });
    }
  });
}

}  // namespace

EngineCookieStore::EngineCookieStore(std::weak_ptr<BrowserContext> context)
    : context_(std::move(context)),
      fractions_(std::make_shared<ExpiryFractions>()) {}

EngineCookieStore::~EngineCookieStore() = default;

void EngineCookieStore::GetCookieLine(const base::Url& url,
                                      std::function<void(std::string)> done) {
  const auto reply = base::BindPostTask(base::IoThread(), std::move(done));
  // A context that is gone gives an empty line, so the caller still gets its answer.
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
        // A line that is refused is skipped, and the others are still stored.
        if (const CookiePtr cookie = ParseCookie(url, line)) {
          webkit_cookie_manager_add_cookie(manager, cookie.get(), nullptr,
                                           nullptr, nullptr);
        }
      }
    }
    // Runs without waiting for WebKit's results, and also when the context is gone, so it does not
    // tell whether a cookie was stored.
    base::IoThread()->PostTask(done);
  });
}

void EngineCookieStore::GetAllCookies(CookiesCallback done) {
  GetCookies(context_, fractions_, std::nullopt,
             base::BindPostTask(base::IoThread(), std::move(done)));
}

void EngineCookieStore::GetCookiesForURL(const base::Url& url,
                                         CookiesCallback done) {
  GetCookies(context_, fractions_, url,
             base::BindPostTask(base::IoThread(), std::move(done)));
}

void EngineCookieStore::SetCookie(const base::Url& url,
                                  net::CanonicalCookie cookie,
                                  std::function<void(bool)> done) {
  const auto reply = base::BindPostTask(base::IoThread(), std::move(done));
  // WebKit's own checks know nothing of the URL.
  CookiePtr checked = MakeCookie(url, cookie);
  if (!checked) return reply(false);
  // A std::function must be copyable, which the unique pointer is not. The shared one also keeps
  // the cookie for Remember, after WebKit has answered.
  const std::shared_ptr<SoupCookie> made(checked.release(), soup_cookie_free);
  const auto expiry = cookie.expiry;
  WithManager(context_, [made, expiry, fractions = fractions_,
                         reply](WebKitCookieManager* manager) {
    if (!manager) return reply(false);
    base::CallAsync(webkit_cookie_manager_add_cookie, manager, made.get(),
                    nullptr)([manager, made, expiry, fractions,
                              reply](GAsyncResult* result) {
      const bool added =
          webkit_cookie_manager_add_cookie_finish(manager, result, nullptr);
      // Noted after WebKit has taken the cookie, so that a refused one leaves the fraction of the
      // cookie already there. The expiry comes from the caller, as the cookie itself has lost the
      // fraction.
      if (added && expiry) {
        fractions->Remember(
            made.get(), std::chrono::duration_cast<std::chrono::microseconds>(
                            expiry->time_since_epoch()));
      }
      reply(added);
    });
  });
}

void EngineCookieStore::DeleteCookie(const base::Url& url,
                                     const std::string& name,
                                     std::function<void()> done) {
  const auto reply = base::BindPostTask(base::IoThread(), std::move(done));
  WithManager(context_, [url, name, reply](WebKitCookieManager* manager) {
    if (!manager) return reply();
    base::CallAsync(webkit_cookie_manager_get_cookies, manager,
                    url.spec().c_str(),
                    nullptr)([manager, name, reply](GAsyncResult* result) {
      GList* const cookies =
          webkit_cookie_manager_get_cookies_finish(manager, result, nullptr);
      // Several cookies of one name can apply to a URL, with different domains or paths, and all
      // of them go. The rest are freed as the loop passes them.
      std::vector<CookiePtr> doomed;
      for (GList* item = cookies; item; item = item->next) {
        CookiePtr cookie(static_cast<SoupCookie*>(item->data));
        if (name == soup_cookie_get_name(cookie.get())) {
          doomed.push_back(std::move(cookie));
        }
      }
      g_list_free(cookies);
      // With nothing to delete, no deletion would be left to answer.
      if (doomed.empty()) return reply();
      // The last to finish answers.
      const auto pending = std::make_shared<size_t>(doomed.size());
      for (const CookiePtr& cookie : doomed) {
        base::CallAsync(webkit_cookie_manager_delete_cookie, manager,
                        cookie.get(), nullptr)([=](GAsyncResult* result) {
          // The result is ignored, so a failed deletion counts down too and the caller is not left
          // waiting.
          webkit_cookie_manager_delete_cookie_finish(manager, result, nullptr);
          if (--*pending == 0) reply();
        });
      }
    });
  });
}

}  // namespace engine
