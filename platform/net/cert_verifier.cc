#include "platform/net/cert_verifier.h"

#include <openssl/x509v3.h>

#include "platform/net/internal/openssl_util.h"
#include "platform/net/net_errors.h"

namespace net {
namespace {

// Rules out short keys and broken digests.
constexpr int kAuthenticationLevel = 2;

// Shared, because reading the roots takes far longer than a handshake.
X509_STORE* GetSystemRoots() {
  static X509_STORE* const roots = [] {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_set_default_paths(store);
    return store;
  }();
  return roots;
}

void FreeChain(STACK_OF(X509) * chain) { sk_X509_pop_free(chain, X509_free); }

Error MapVerdict(int verdict) {
  switch (verdict) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return ERR_CERT_COMMON_NAME_INVALID;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return ERR_CERT_DATE_INVALID;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      return ERR_CERT_AUTHORITY_INVALID;
    default:
      return ERR_CERT_INVALID;
  }
}

bool ExpectHost(X509_VERIFY_PARAM* parameters, std::string host) {
  if (host.ends_with('.')) host.pop_back();
  // OpenSSL reads no name as any host, and a leading dot as any subdomain.
  if (host.empty() || host.starts_with('.')) return false;
  X509_VERIFY_PARAM_set_hostflags(parameters,
                                  X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  return X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) ||
         X509_VERIFY_PARAM_set1_host(parameters, host.data(), host.size());
}

}  // namespace

int CertVerifier::Verify(const Certificate& certificate,
                         const std::string& host, std::function<void(int)>) {
  const X509Ptr leaf(FromDer(d2i_X509, certificate.der));
  const base::CPtr<STACK_OF(X509), FreeChain> chain(sk_X509_new_null());
  for (const std::string& der : certificate.intermediates) {
    if (X509* link = FromDer(d2i_X509, der)) sk_X509_push(chain.get(), link);
  }
  const base::CPtr<X509_STORE_CTX, X509_STORE_CTX_free> check(
      X509_STORE_CTX_new());
  if (!leaf ||
      !X509_STORE_CTX_init(check.get(), GetSystemRoots(), leaf.get(),
                           chain.get()) ||
      !X509_STORE_CTX_set_default(check.get(), "ssl_server")) {
    return ERR_CERT_INVALID;
  }
  X509_VERIFY_PARAM* const parameters = X509_STORE_CTX_get0_param(check.get());
  X509_VERIFY_PARAM_set_auth_level(parameters, kAuthenticationLevel);
  if (!ExpectHost(parameters, host)) return ERR_CERT_COMMON_NAME_INVALID;
  if (X509_verify_cert(check.get()) == 1) return OK;
  return MapVerdict(X509_STORE_CTX_get_error(check.get()));
}

}  // namespace net
