// Holds back the body of a request that the engine made, for a download that
// the engine itself cannot pause. Destroying the pauser lets the body flow
// again. Any thread.

#pragma once

#include <memory>

#include "platform/base/url.h"
#include "platform/base/weak_ptr.h"

namespace net {

class URLRequest;
struct URLRequestContext;

class RequestPauser {
 public:
  // Takes charge of the oldest running request for `url` that has no pauser.
  // Without one, all of the body has passed already and nothing can be held.
  RequestPauser(std::shared_ptr<URLRequestContext> context, base::Url url);
  RequestPauser(const RequestPauser&) = delete;
  ~RequestPauser() { SetPaused(false); }

  void SetPaused(bool paused);

 private:
  // Filled in and followed on the IO thread.
  const std::shared_ptr<base::WeakPtr<URLRequest>> request_ =
      std::make_shared<base::WeakPtr<URLRequest>>();
};

}  // namespace net
