#include "platform/net/internal/tls_client.h"

#include <algorithm>

#include "platform/net/internal/openssl_util.h"

namespace net {
namespace {

using ClientRef = base::WeakPtr<TlsClient>;

// A connection outlives the request that opened it, and its server may ask for
// another handshake at any time. So its SSL_CTX owns a weak pointer.
int GetClientSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(
      0, nullptr, nullptr, nullptr,
      [](void*, void* client, CRYPTO_EX_DATA*, int, long, void*) {
        delete static_cast<ClientRef*>(client);
      });
  return slot;
}

int OnVerify(X509_STORE_CTX* check, void* client_ref) {
  Certificate certificate{ToDer(i2d_X509, X509_STORE_CTX_get0_cert(check))};
  const STACK_OF(X509)* sent = X509_STORE_CTX_get0_untrusted(check);
  for (int i = 1; i < sk_X509_num(sent); ++i) {
    certificate.intermediates.push_back(
        ToDer(i2d_X509, sk_X509_value(sent, i)));
  }
  const ClientRef& client = *static_cast<ClientRef*>(client_ref);
  const bool trusted = client && client->OnServerCertificate(certificate);
  X509_STORE_CTX_set_error(check,
                           trusted ? X509_V_OK : X509_V_ERR_CERT_REJECTED);
  return trusted;
}

bool UseCertificate(SSL* connection, const Certificate& certificate) {
  const X509Ptr leaf(FromDer(d2i_X509, certificate.der));
  const KeyPtr key(FromDer(d2i_AutoPrivateKey, certificate.private_key));
  return SSL_use_cert_and_key(connection, leaf.get(), key.get(), nullptr, 1) &&
         std::ranges::all_of(certificate.intermediates, [&](const auto& der) {
           return SSL_add1_chain_cert(connection,
                                      X509Ptr(FromDer(d2i_X509, der)).get());
         });
}

int OnCertificateRequest(SSL* connection, void* client_ref) {
  std::vector<std::string> authorities;
  const STACK_OF(X509_NAME)* names = SSL_get0_peer_CA_list(connection);
  authorities.reserve(std::max(sk_X509_NAME_num(names), 0));
  for (int i = 0; i < sk_X509_NAME_num(names); ++i) {
    authorities.push_back(ToDer(i2d_X509_NAME, sk_X509_NAME_value(names, i)));
  }
  const ClientRef& client = *static_cast<ClientRef*>(client_ref);
  std::optional<Certificate> answer;
  return client &&
         client->OnCertificateRequested(std::move(authorities), &answer) &&
         (!answer || UseCertificate(connection, *answer));
}

void DisableCipherSuites(SSL_CTX* context, const std::vector<uint16_t>& ids) {
  // OpenSSL keeps the suites of TLS 1.3 in a list of their own.
  std::string modern, older;
  const STACK_OF(SSL_CIPHER)* suites = SSL_CTX_get_ciphers(context);
  for (int i = 0; i < sk_SSL_CIPHER_num(suites); ++i) {
    const SSL_CIPHER* suite = sk_SSL_CIPHER_value(suites, i);
    if (std::ranges::count(ids, SSL_CIPHER_get_protocol_id(suite))) continue;
    std::string& list =
        SSL_CIPHER_get_kx_nid(suite) == NID_kx_any ? modern : older;
    list.append(list.empty() ? "" : ":").append(SSL_CIPHER_get_name(suite));
  }
  SSL_CTX_set_ciphersuites(context, modern.c_str());
  if (modern.empty()) SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
  if (older.empty()) {
    SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
  } else {
    SSL_CTX_set_cipher_list(context, older.c_str());
  }
}

void ApplyConfig(SSL_CTX* context, const SSLConfig& config) {
  if (config.version_min) {
    SSL_CTX_set_min_proto_version(context, config.version_min);
    // The signatures of the older versions pass at no other level.
    if (config.version_min < TLS1_2_VERSION) {
      SSL_CTX_set_security_level(context, 0);
    }
  }
  if (!config.disabled_cipher_suites.empty()) {
    DisableCipherSuites(context, config.disabled_cipher_suites);
  }
}

}  // namespace

void TlsClient::SetUpTls(Transfer& transfer) {
  // Peer verification stays on, with no roots: should the callback below ever
  // not be in place, every handshake fails. The verifier checks the name.
  transfer.SetOption(CURLOPT_CAINFO, nullptr);
  transfer.SetOption(CURLOPT_CAPATH, nullptr);
  transfer.SetOption(CURLOPT_SSL_VERIFYHOST, 0L);
  // A resumed session would skip the verifier.
  transfer.SetOption(CURLOPT_SSL_SESSIONID_CACHE, 0L);
  transfer.SetOption(CURLOPT_SSL_CTX_DATA, this);
  transfer.SetOption(
      CURLOPT_SSL_CTX_FUNCTION, +[](CURL*, SSL_CTX* context, TlsClient* self) {
        auto* client = new ClientRef(self->weak_factory_.GetWeakPtr());
        SSL_CTX_set_ex_data(context, GetClientSlot(), client);
        SSL_CTX_set_cert_verify_callback(context, OnVerify, client);
        SSL_CTX_set_cert_cb(context, OnCertificateRequest, client);
        ApplyConfig(context, self->config_);
        return CURLE_OK;
      });
}

}  // namespace net
