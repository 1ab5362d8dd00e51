// The gateway's end of the engine's TLS, from bytes to bytes. Its certificate
// proves nothing and its key never leaves this process.

#pragma once

#include <string>
#include <string_view>

#include "platform/net/internal/openssl_util.h"

namespace net {

class TlsServer {
 public:
  TlsServer();

  // Appends what `received` yields to `plain`. False once the stream has ended.
  bool Decrypt(std::string_view received, std::string* plain);
  void Encrypt(std::string_view plain);
  // What both have produced for the peer.
  std::string TakeOutput() { return Drain(SSL_get_wbio(connection_.get())); }

 private:
  const base::CPtr<SSL, SSL_free> connection_;
};

}  // namespace net
