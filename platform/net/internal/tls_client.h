// Takes over the TLS decisions of a transfer from libcurl. IO thread.
//
// libcurl cannot suspend a handshake. So one that needs an answer which is not
// at hand is given up, and a new transfer is made once the answer has come.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/net/certificate.h"
#include "platform/net/internal/transfer.h"
#include "platform/net/ssl_config.h"

namespace net {

class TlsClient {
 public:
  // Both are called in the middle of a handshake, and give it up with false.
  virtual bool OnServerCertificate(const Certificate& certificate) = 0;
  // `answer` may be left empty, to go on without a certificate.
  virtual bool OnCertificateRequested(std::vector<std::string> authorities,
                                      std::optional<Certificate>* answer) = 0;

 protected:
  // `config` outlives the client.
  explicit TlsClient(const SSLConfig& config) : config_(config) {}
  ~TlsClient() = default;

  // The client outlives `transfer`.
  void SetUpTls(Transfer& transfer);

 private:
  const SSLConfig& config_;
  base::WeakPtrFactory<TlsClient> weak_factory_{this};
};

}  // namespace net
