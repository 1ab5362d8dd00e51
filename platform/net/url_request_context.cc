/*
 * Ties a new context to the IO thread, whichever thread calls Create.
 */
#include "platform/net/url_request_context.h"

#include "platform/base/browser_threads.h"

namespace net {

std::shared_ptr<URLRequestContext> URLRequestContext::Create() {
  return base::MakeSharedOn<URLRequestContext>(base::IoThread());
}

}  // namespace net
