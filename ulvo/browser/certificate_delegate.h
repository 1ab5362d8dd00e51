// Takes the browser client's decisions about certificates. The page is null for
// a request that belongs to none. UI thread.

#pragma once

#include <functional>
#include <vector>

#include "platform/engine/page.h"
#include "platform/net/network_prompts.h"

namespace ulvo {

class CertificateDelegate {
 public:
  virtual void AllowCertificateError(engine::Page* page, const base::Url& url,
                                     int error,
                                     const net::Certificate& certificate,
                                     std::function<void(bool)> done) = 0;
  // `certificates` is never empty.
  virtual void SelectClientCertificate(
      engine::Page* page, const net::HostPort& server,
      const std::vector<net::Certificate>& certificates,
      net::ClientCertificateCallback done) = 0;

 protected:
  ~CertificateDelegate() = default;
};

}  // namespace ulvo
