// The questions that a request puts to the application. Each is asked on the
// IO thread and answered there: later, once or never.

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/certificate.h"
#include "platform/net/host_port.h"
#include "platform/net/request_info.h"

namespace net {

struct AuthChallenge {
  bool is_proxy = false;
  // In lower case, such as "basic".
  std::string scheme;
  HostPort challenger;
  std::string realm;
};

struct AuthCredentials {
  std::string username;
  std::string password;
};

using AuthCallback = std::function<void(std::optional<AuthCredentials>)>;
using ClientCertificateCallback =
    std::function<void(std::optional<Certificate>)>;

class NetworkPrompts {
 public:
  virtual ~NetworkPrompts() = default;

  // Whether to trust a certificate that failed verification.
  virtual void AllowCertificateError(const RequestInfo& request, int error,
                                     const Certificate& certificate,
                                     std::function<void(bool)> done) = 0;
  // `authorities` are the issuers that the server accepts; empty means any.
  virtual void SelectClientCertificate(const RequestInfo& request,
                                       std::vector<std::string> authorities,
                                       ClientCertificateCallback done) = 0;
  // For proxies only. The engine deals with a server's challenge itself.
  virtual void RequestLogin(const RequestInfo& request,
                            const AuthChallenge& challenge,
                            AuthCallback done) = 0;
  // Whether the user's own sign-on may answer a Negotiate challenge.
  virtual void CanUseDefaultCredentials(const RequestInfo& request,
                                        std::function<void(bool)> done) = 0;
};

}  // namespace net
