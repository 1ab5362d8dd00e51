#include "platform/net/request_pauser.h"

#include "platform/base/browser_threads.h"
#include "platform/net/url_request.h"
#include "platform/net/url_request_context.h"

namespace net {

RequestPauser::RequestPauser(std::shared_ptr<URLRequestContext> context,
                             base::Url url) {
  base::IoThread()->PostTask([context = std::move(context),
                              url = std::move(url), claimed = request_] {
    for (URLRequest* request : context->requests) {
      if (request->has_pauser_ || !request->info().url.IsSameResource(url)) {
        continue;
      }
      request->has_pauser_ = true;
      *claimed = request->weak_factory_.GetWeakPtr();
      return;
    }
  });
}

void RequestPauser::SetPaused(bool paused) {
  base::IoThread()->PostTask([request = request_, paused] {
    if (*request) (*request)->SetPaused(paused);
  });
}

}  // namespace net
