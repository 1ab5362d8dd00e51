// An X.509 certificate with what came along with it. A plain value.

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct Certificate {
  // Reads DER, a sequence of PEM blocks or a PKCS #7 bundle. The first gets
  // the others as its intermediates, and the private key if `data` holds it.
  static std::optional<Certificate> Parse(std::string_view data);

  std::string ToPem() const;
  // The issuer's common name, else its organisation, else its unit.
  std::string GetIssuerDisplayName() const;
  // Whether one of these encoded names issued it or an intermediate.
  bool IsIssuedByAnyOf(const std::vector<std::string>& authorities) const;
  // Takes the private key of `other`, if it is the one for this certificate.
  void AdoptKeyOf(const Certificate& other);

  // All three are in DER.
  std::string der;
  std::vector<std::string> intermediates;
  // Only a client certificate has one.
  std::string private_key;
};

// The certificates with keys among the files of `folder`, by name. It blocks.
std::vector<Certificate> LoadClientCertificates(
    const std::filesystem::path& folder);

}  // namespace net
