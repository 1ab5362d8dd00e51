// Judges the certificate of every new TLS connection, before any of a request
// is sent. This class checks it against the system's roots. IO thread.

#pragma once

#include <functional>
#include <string>

#include "platform/net/certificate.h"

namespace net {

class CertVerifier {
 public:
  virtual ~CertVerifier() = default;

  // Answers OK or an error, or else ERR_IO_PENDING and later calls `done`.
  virtual int Verify(const Certificate& certificate, const std::string& host,
                     std::function<void(int result)> done);
};

}  // namespace net
