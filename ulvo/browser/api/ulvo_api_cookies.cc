#include "ulvo/browser/api/ulvo_api_cookies.h"

#include <chrono>
#include <cmath>

#include "native_fenk/callback.h"
#include "native_fenk/v8_value_converter.h"
#include "platform/base/browser_threads.h"

template <>
struct fenk::Converter<ulvo::api::CookieError> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const ulvo::api::CookieError& error) {
    if (error.text.empty()) return v8::Null(isolate);
    return ConvertToV8(isolate, error.text);
  }
};

template <>
struct fenk::Converter<net::CanonicalCookie> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const net::CanonicalCookie& cookie) {
    Dictionary record = Dictionary::CreateSimple(isolate);
    record.Set("name", cookie.name)
        .Set("value", cookie.value)
        .Set("domain", cookie.domain)
        .Set("host_only", cookie.IsHostOnly())
        .Set("path", cookie.path)
        .Set("secure", cookie.secure)
        .Set("http_only", cookie.http_only)
        .Set("session", !cookie.expiry);
    if (cookie.expiry) {
      // Seconds and microseconds apart, so that a fraction a script gave comes
      // back as it was.
      const auto since_epoch = cookie.expiry->time_since_epoch();
      const auto whole = std::chrono::floor<std::chrono::seconds>(since_epoch);
      const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(
          since_epoch - whole);
      record.Set("expirationDate", static_cast<double>(whole.count()) +
                                       static_cast<double>(rest.count()) / 1e6);
    }
    return record.GetHandle();
  }
};

template <>
struct fenk::Converter<ulvo::api::CookieList> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const ulvo::api::CookieList& list) {
    if (!list.cookies) return v8::Null(isolate);
    return ConvertToV8(isolate, *list.cookies);
  }
};

namespace ulvo::api {
namespace {

// Whether the cookie's domain is `filter` or below it.
bool MatchesDomain(std::string filter, const std::string& domain) {
  if (!filter.starts_with('.')) filter.insert(0, 1, '.');
  std::string rest =
      '.' + (domain.starts_with('.') ? domain.substr(1) : domain);
  while (rest.size() >= filter.size()) {
    if (rest == filter) return true;
    const size_t dot = rest.find('.', 1);
    if (dot == std::string::npos) return false;
    rest.erase(0, dot);
  }
  return false;
}

bool MatchesCookie(const base::Value& tree,
                   const net::CanonicalCookie& cookie) {
  if (const auto name = base::Find<std::string>(tree, "name");
      name && *name != cookie.name) {
    return false;
  }
  if (const auto path = base::Find<std::string>(tree, "path");
      path && *path != cookie.path) {
    return false;
  }
  if (const auto domain = base::Find<std::string>(tree, "domain");
      domain && !MatchesDomain(*domain, cookie.domain)) {
    return false;
  }
  if (const auto secure = base::Find<bool>(tree, "secure");
      secure && *secure != cookie.secure) {
    return false;
  }
  if (const auto session = base::Find<bool>(tree, "session");
      session && *session != !cookie.expiry) {
    return false;
  }
  return true;
}

// Nothing if the number of seconds names no time that a cookie can have.
std::optional<std::chrono::system_clock::time_point> ToExpiry(double seconds) {
  // Well past the year 9999, which is as far as dates go.
  if (!std::isfinite(seconds) || std::abs(seconds) > 1e12) return std::nullopt;
  // To the microsecond, which is as fine as an expiry goes.
  const double whole = std::floor(seconds);
  return std::chrono::system_clock::time_point(
      std::chrono::seconds(static_cast<int64_t>(whole)) +
      std::chrono::microseconds(std::llround((seconds - whole) * 1e6)));
}

}  // namespace

void Cookies::BuildPrototype(fenk::ObjectTemplateBuilder<Cookies> builder) {
  builder.SetMethod("get", &Cookies::Get)
      .SetMethod("remove", &Cookies::Remove)
      .SetMethod("set", &Cookies::Set);
}

fenk::Handle<Cookies> Cookies::Create(v8::Isolate* isolate,
                                      UlvoBrowserContext& context) {
  return fenk::CreateHandle(
      isolate, std::make_unique<Cookies>(context.GetRequestContext()));
}

Cookies::Cookies(std::shared_ptr<net::URLRequestContext> request_context)
    : request_context_(std::move(request_context)) {}

void Cookies::Get(const base::DictionaryValue& filter,
                  const GetCallback& callback) {
  const auto answer = base::BindPostTask(base::UiThread(), callback);
  base::IoThread()->PostTask([context = request_context_,
                              filter = base::Value(filter), answer] {
    const auto matching = [filter,
                           answer](std::vector<net::CanonicalCookie> cookies) {
      std::erase_if(cookies, [&](const net::CanonicalCookie& cookie) {
        return !MatchesCookie(filter, cookie);
      });
      answer({}, {std::move(cookies)});
    };
    net::CookieStore* const store = context->cookie_store.get();
    const std::string spec =
        base::Find<std::string>(filter, "url").value_or("");
    const base::Url url(spec);
    if (!spec.empty() && !url.is_valid()) {
      answer({"URL is not valid"}, {});
    } else if (!store) {
      matching({});
    } else if (spec.empty()) {
      store->GetAllCookies(matching);
    } else {
      store->GetCookiesForURL(url, matching);
    }
  });
}

void Cookies::Remove(const fenk::Dictionary& details,
                     const DoneCallback& callback) {
  base::Url url;
  std::string name;
  if (!details.Get("url", &url) || !details.Get("name", &name)) {
    return callback({"Details(url, name) of removing cookie are required."},
                    nullptr);
  }
  if (!url.is_valid()) return callback({"URL is not valid."}, nullptr);
  const auto answer = base::BindPostTask(base::UiThread(), callback);
  base::IoThread()->PostTask([context = request_context_, url, name, answer] {
    const auto removed = [answer] { answer({}, nullptr); };
    if (!context->cookie_store) return removed();
    context->cookie_store->DeleteCookie(url, name, removed);
  });
}

void Cookies::Set(const base::DictionaryValue& details,
                  const DoneCallback& callback) {
  const base::Value tree(details);
  const auto spec = base::Find<std::string>(tree, "url");
  if (!spec) return callback({"The url field is required."}, nullptr);
  const base::Url url(*spec);
  if (!url.is_valid()) return callback({"URL is not valid."}, nullptr);

  net::CanonicalCookie cookie{
      .name = base::Find<std::string>(tree, "name").value_or(""),
      .value = base::Find<std::string>(tree, "value").value_or(""),
      .domain = base::Find<std::string>(tree, "domain").value_or(""),
      .path = base::Find<std::string>(tree, "path").value_or(""),
      .secure = base::Find<bool>(tree, "secure").value_or(false),
      .http_only = base::Find<bool>(tree, "http_only").value_or(false),
  };
  bool valid = true;
  if (const auto seconds = base::Find<double>(tree, "expirationDate")) {
    cookie.expiry = ToExpiry(*seconds);
    valid = cookie.expiry.has_value();
  }
  const auto answer = base::BindPostTask(
      base::UiThread(), std::function([callback](bool success) {
        callback({success ? "" : "Failed to set cookies"}, nullptr);
      }));
  base::IoThread()->PostTask(
      [context = request_context_, url, cookie, valid, answer] {
        if (!valid || !context->cookie_store) return answer(false);
        context->cookie_store->SetCookie(url, cookie, answer);
      });
}

}  // namespace ulvo::api
