// The script object through which a session lists, sets and removes the
// cookies of its browser context. The session makes it on first use and holds
// it. It lives on the UI thread; the cookie store it reaches is the IO
// thread's, and the request context that holds the store lives as long as an
// operation needs it.

#pragma once

#include <optional>
#include <vector>

#include "platform/base/value.h"
#include "platform/net/url_request_context.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/ulvo_browser_context.h"

namespace ulvo::api {

// The first argument of a callback: null, or the text of what went wrong.
struct CookieError {
  std::string text;
};

// The second argument of "get": null, or the cookies.
struct CookieList {
  std::optional<std::vector<net::CanonicalCookie>> cookies;
};

class Cookies : public TrackableObject<Cookies> {
 public:
  static constexpr char kClassName[] = "Cookies";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Cookies> builder);

  static fenk::Handle<Cookies> Create(v8::Isolate* isolate,
                                      UlvoBrowserContext& context);

  explicit Cookies(std::shared_ptr<net::URLRequestContext> request_context);

 private:
  using GetCallback = std::function<void(CookieError, CookieList)>;
  using DoneCallback = std::function<void(CookieError, std::nullptr_t)>;

  void Get(const base::DictionaryValue& filter, const GetCallback& callback);
  void Remove(const fenk::Dictionary& details, const DoneCallback& callback);
  void Set(const base::DictionaryValue& details, const DoneCallback& callback);

  const std::shared_ptr<net::URLRequestContext> request_context_;
};

}  // namespace ulvo::api
