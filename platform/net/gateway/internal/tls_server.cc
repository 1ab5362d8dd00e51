#include "platform/net/gateway/internal/tls_server.h"

#include <openssl/err.h>

namespace net {
namespace {

SSL_CTX* NewServerContext() {
  EnsureOpenSSLInit();
  constexpr long kTenYears = 10L * 365 * 24 * 60 * 60;
  const KeyPtr key(EVP_EC_gen("P-256"));
  const X509Ptr certificate(X509_new());
  X509_NAME* const name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("gateway"),
                             -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kTenYears);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  SSL_CTX* const context = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_cert_and_key(context, certificate.get(), key.get(), nullptr, 1);
  return context;
}

SSL_CTX* GetServerContext() {
  static SSL_CTX* const context = NewServerContext();
  return context;
}

}  // namespace

TlsServer::TlsServer() : connection_(SSL_new(GetServerContext())) {
  SSL_set_bio(connection_.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
  SSL_set_accept_state(connection_.get());
}

bool TlsServer::Decrypt(std::string_view received, std::string* plain) {
  // SSL_get_error would find those of other connections.
  ERR_clear_error();
  BIO_write(SSL_get_rbio(connection_.get()), received.data(), received.size());
  char record[SSL3_RT_MAX_PLAIN_LENGTH];
  int size;
  while ((size = SSL_read(connection_.get(), record, sizeof record)) > 0) {
    plain->append(record, size);
  }
  return SSL_get_error(connection_.get(), size) == SSL_ERROR_WANT_READ;
}

void TlsServer::Encrypt(std::string_view plain) {
  SSL_write(connection_.get(), plain.data(), plain.size());
}

}  // namespace net
