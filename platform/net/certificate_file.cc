#include "platform/net/certificate_file.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/net/openssl_init.h"

namespace net {

std::string AddCertificatesFromFile(X509_STORE* store,
                                    const std::string& file) {
  EnsureOpenSSLInit();
  ERR_clear_error();
  BIO* const bio = BIO_new_file(file.c_str(), "r");
  unsigned long error = 0;  // NOLINT(runtime/int): OpenSSL's type.
  if (bio) {
    while (X509* certificate =
               PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      X509_STORE_add_cert(store, certificate);
      X509_free(certificate);
    }
    BIO_free_all(bio);
    error = ERR_peek_error();
    // The end of the file.
    if (ERR_GET_LIB(error) == ERR_LIB_PEM &&
        ERR_GET_REASON(error) == PEM_R_NO_START_LINE) {
      error = 0;
    }
  } else {
    error = ERR_get_error();
  }
  ERR_clear_error();
  if (!error) return {};
  char reason[256];
  ERR_error_string_n(error, reason, sizeof reason);
  return reason;
}

}  // namespace net
