// Adds the certificates of a PEM file to an OpenSSL certificate store: what
// Node.js does with the file that NODE_EXTRA_CA_CERTS names. Any thread.

#pragma once

#include <string>

struct x509_store_st;

namespace net {

// Empty if every certificate of `file` was added, or else OpenSSL's reason
// for stopping; those before it are added all the same.
std::string AddCertificatesFromFile(x509_store_st* store,
                                    const std::string& file);

}  // namespace net
