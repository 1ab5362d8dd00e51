#include "ulvo/browser/net/ulvo_cert_verifier.h"

#include "platform/base/browser_threads.h"
#include "platform/net/net_errors.h"

namespace ulvo {

void UlvoCertVerifier::SetVerifyProc(VerifyProc proc) {
  std::lock_guard lock(lock_);
  verify_proc_ = std::move(proc);
}

int UlvoCertVerifier::Verify(const net::Certificate& certificate,
                             const std::string& host,
                             std::function<void(int)> done) {
  std::unique_lock lock(lock_);
  const VerifyProc proc = verify_proc_;
  lock.unlock();
  if (!proc) return CertVerifier::Verify(certificate, host, std::move(done));

  base::UiThread()->PostTask(
      [=, answer = base::BindPostTask(base::IoThread(), std::move(done))] {
        proc(host, certificate, [answer](bool trusted) {
          answer(trusted ? net::OK : net::ERR_FAILED);
        });
      });
  return net::ERR_IO_PENDING;
}

}  // namespace ulvo
