#include "platform/net/url_fetcher.h"

#include "platform/base/browser_threads.h"
#include "platform/net/net_errors.h"
#include "platform/net/url_request_context.h"

namespace net {

// The fetcher's half on the IO thread.
class URLFetcher::Core final : public ResponseDelegate {
 public:
  Core(std::shared_ptr<URLRequestContext> context, RequestInfo info,
       base::WeakPtr<ResponseDelegate> delegate)
      : context_(std::move(context)),
        info_(std::move(info)),
        delegate_(std::move(delegate)) {
    info_.decode_content = true;
    SetDefaultHeader("User-Agent", context_->user_agent);
    SetDefaultHeader("Accept-Language", context_->accept_language);
  }

  void Start() {
    if (!UsesCookies()) return Send({});
    context_->cookie_store->GetCookieLine(info_.url,
                                          weak_factory_.Bind(&Core::Send));
  }

  void Read() { request_->Read(); }

 private:
  static constexpr int kMaxRedirects = 20;

  void SetDefaultHeader(const char* name, const std::string& value) {
    if (!value.empty() && !info_.headers.Get(name)) {
      info_.headers.Add(name, value);
    }
  }

  bool UsesCookies() const {
    const std::string& scheme = info_.url.scheme();
    return context_->cookie_store && (scheme == "http" || scheme == "https");
  }

  void Send(const std::string& cookie_line) {
    RequestInfo info = info_;
    if (!cookie_line.empty()) info.headers.Set("Cookie", cookie_line);
    request_.emplace(context_, std::move(info), this);
  }

  void OnResponseStarted(ResponseInfo response) override {
    auto cookies = response.headers.GetAll("Set-Cookie");
    if (cookies.empty() || !UsesCookies()) return Proceed(std::move(response));
    context_->cookie_store->SetCookieLines(
        info_.url, std::move(cookies),
        weak_factory_.Bind(&Core::Proceed, std::move(response)));
  }

  void Proceed(ResponseInfo response) {
    const auto location = response.GetRedirect(info_.url);
    if (!location) {
      return Tell(&ResponseDelegate::OnResponseStarted, std::move(response));
    }
    request_.reset();
    if (++redirects_ > kMaxRedirects) return OnFailed(ERR_TOO_MANY_REDIRECTS);
    if (response.status == 303
            ? info_.method != "HEAD"
            : response.status < 303 && info_.method == "POST") {
      info_.method = "GET";
      info_.headers.Remove("Content-Type");
    }
    // Credentials were meant for the first address.
    info_.headers.Remove("Authorization");
    info_.headers.Remove("Cookie");
    info_.url = *location;
    Start();
  }

  void OnReadCompleted(std::string data) override {
    Tell(&ResponseDelegate::OnReadCompleted, std::move(data));
  }

  void OnFailed(int error) override {
    weak_factory_.InvalidateWeakPtrs();
    Tell(&ResponseDelegate::OnFailed, error);
  }

  template <typename Value>
  void Tell(void (ResponseDelegate::*method)(Value), Value value) {
    origin_->PostTask(
        [delegate = delegate_, method, value = std::move(value)]() mutable {
          if (delegate) std::invoke(method, *delegate, std::move(value));
        });
  }

  const std::shared_ptr<URLRequestContext> context_;
  RequestInfo info_;
  const base::WeakPtr<ResponseDelegate> delegate_;
  const std::shared_ptr<base::TaskRunner> origin_ = base::TaskRunner::Current();
  std::optional<URLRequest> request_;
  int redirects_ = 0;
  base::WeakPtrFactory<Core> weak_factory_{this};
};

URLFetcher::URLFetcher(std::shared_ptr<URLRequestContext> context,
                       RequestInfo request, ResponseDelegate* delegate)
    : weak_delegate_(delegate),
      core_(base::MakeSharedOn<Core>(base::IoThread(), std::move(context),
                                     std::move(request),
                                     weak_delegate_.GetWeakPtr())) {
  base::IoThread()->PostTask([core = core_] { core->Start(); });
}

URLFetcher::~URLFetcher() = default;

void URLFetcher::Read() {
  base::IoThread()->PostTask([core = core_] { core->Read(); });
}

}  // namespace net
