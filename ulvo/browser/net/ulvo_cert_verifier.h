// Lets a script judge the certificates of a browser context. Without its
// procedure, the system's roots do.

#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/net/cert_verifier.h"

namespace ulvo {

class UlvoCertVerifier : public net::CertVerifier {
 public:
  // Called on the UI thread. It may answer later.
  using VerifyProc = std::function<void(const std::string& host,
                                        const net::Certificate& certificate,
                                        std::function<void(bool)> answer)>;

  // Any thread. It holds for the verifications that start afterwards.
  void SetVerifyProc(VerifyProc proc);

  // net::CertVerifier:
  int Verify(const net::Certificate& certificate, const std::string& host,
             std::function<void(int)> done) override;

 private:
  std::mutex lock_;
  VerifyProc verify_proc_;
};

}  // namespace ulvo
