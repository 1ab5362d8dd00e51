// A context's cookies: for requests that the engine did not make and so has
// not given any, and for scripts that list and change them. Called on the IO
// thread, where it also answers.

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/url.h"

namespace net {

struct CanonicalCookie {
  // A cookie whose domain begins with a dot is also sent to the subdomains.
  bool IsHostOnly() const { return !domain.starts_with('.'); }

  std::string name;
  std::string value;
  std::string domain;
  std::string path;
  // None for a session cookie, which ends with its context.
  std::optional<std::chrono::system_clock::time_point> expiry;
  bool secure = false;
  bool http_only = false;
};

class CookieStore {
 public:
  using CookiesCallback = std::function<void(std::vector<CanonicalCookie>)>;

  virtual ~CookieStore() = default;

  // Answers the value of the Cookie header; empty if no cookie applies.
  virtual void GetCookieLine(const base::Url& url,
                             std::function<void(std::string)> done) = 0;
  // Stores the values of the Set-Cookie headers of a response from `url`.
  virtual void SetCookieLines(const base::Url& url,
                              std::vector<std::string> lines,
                              std::function<void()> done) = 0;

  virtual void GetAllCookies(CookiesCallback done) = 0;
  // Those that a request to `url` would carry, HTTP-only ones included.
  virtual void GetCookiesForURL(const base::Url& url, CookiesCallback done) = 0;
  // An empty domain makes a cookie of the host of `url` alone, and an empty
  // path that of `url`'s folder. Answers false if `url` may not set it.
  virtual void SetCookie(const base::Url& url, CanonicalCookie cookie,
                         std::function<void(bool)> done) = 0;
  // Deletes the cookies of that name that a request to `url` would carry.
  virtual void DeleteCookie(const base::Url& url, const std::string& name,
                            std::function<void()> done) = 0;
};

}  // namespace net
