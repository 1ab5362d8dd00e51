// Shows WebKit's cookies, which are reached on the UI thread, to platform/net.
// Each call goes there and answers on the IO thread. One a request context.

#pragma once

#include <memory>

#include "platform/engine/browser_context.h"
#include "platform/net/cookie_store.h"

namespace engine {

class ExpiryFractions;

class EngineCookieStore : public net::CookieStore {
 public:
  // Once `context` is gone there are no cookies.
  explicit EngineCookieStore(std::weak_ptr<BrowserContext> context);
  ~EngineCookieStore() override;

  // net::CookieStore:
  void GetCookieLine(const base::Url& url,
                     std::function<void(std::string)> done) override;
  void SetCookieLines(const base::Url& url, std::vector<std::string> lines,
                      std::function<void()> done) override;
  void GetAllCookies(CookiesCallback done) override;
  void GetCookiesForURL(const base::Url& url, CookiesCallback done) override;
  void SetCookie(const base::Url& url, net::CanonicalCookie cookie,
                 std::function<void(bool)> done) override;
  void DeleteCookie(const base::Url& url, const std::string& name,
                    std::function<void()> done) override;

 private:
  const std::weak_ptr<BrowserContext> context_;
  // Shared with the steps on the UI thread, the only one that uses it.
  const std::shared_ptr<ExpiryFractions> fractions_;
};

}  // namespace engine
