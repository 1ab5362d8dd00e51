// Fetches a URL through a request context, from any thread with a message loop.
// It follows redirects, sends and stores the context's cookies, and decodes the
// body. The body flows only as fast as it is read. Destroying the fetcher
// cancels it.

#pragma once

#include <memory>

#include "platform/base/weak_ptr.h"
#include "platform/net/url_request.h"

namespace net {

class URLFetcher {
 public:
  // Starts at once. `delegate` is called on this thread, and sees the last
  // response only.
  URLFetcher(std::shared_ptr<URLRequestContext> context, RequestInfo request,
             ResponseDelegate* delegate);
  ~URLFetcher();

  // Asks for the next piece of the body, after the one before has come.
  void Read();

 private:
  class Core;

  base::WeakPtrFactory<ResponseDelegate> weak_delegate_;
  const std::shared_ptr<Core> core_;
};

}  // namespace net
