// A context's cookies, for requests that the engine did not make and so has
// not given any. Called on the IO thread, where it also answers.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/url.h"

namespace net {

class CookieStore {
 public:
  virtual ~CookieStore() = default;

  // Answers the value of the Cookie header; empty if no cookie applies.
  virtual void GetCookieLine(const base::Url& url,
                             std::function<void(std::string)> done) = 0;
  // Stores the values of the Set-Cookie headers of a response from `url`.
  virtual void SetCookieLines(const base::Url& url,
                              std::vector<std::string> lines,
                              std::function<void()> done) = 0;
};

}  // namespace net
