// Owners for OpenSSL's objects, and their conversion from and to DER.

#pragma once

#include <openssl/ssl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/glib_ptr.h"
#include "platform/net/openssl_init.h"

namespace net {

using BioPtr = base::CPtr<BIO, BIO_free>;
using KeyPtr = base::CPtr<EVP_PKEY, EVP_PKEY_free>;
using X509Ptr = base::CPtr<X509, X509_free>;

// `encode` is one of the i2d functions.
template <typename T>
std::string ToDer(int (*encode)(const T*, unsigned char**), const T* object) {
  EnsureOpenSSLInit();
  std::string der(std::max(encode(object, nullptr), 0), '\0');
  auto* out = reinterpret_cast<unsigned char*>(der.data());
  encode(object, &out);
  return der;
}

// `decode` is one of the d2i functions. Null if `der` is damaged.
template <typename T>
T* FromDer(T* (*decode)(T**, const unsigned char**, long),
           std::string_view der) {
  EnsureOpenSSLInit();
  const auto* in = reinterpret_cast<const unsigned char*>(der.data());
  return decode(nullptr, &in, der.size());
}

// Empties a memory BIO.
inline std::string Drain(BIO* bio) {
  std::string bytes(BIO_ctrl_pending(bio), '\0');
  BIO_read(bio, bytes.data(), bytes.size());
  return bytes;
}

}  // namespace net
