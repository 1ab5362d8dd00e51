#include "platform/net/certificate.h"

#include <openssl/err.h>

#include <algorithm>
#include <set>

#include "platform/base/files.h"
#include "platform/net/internal/openssl_util.h"

namespace net {
namespace {

// Adds the certificates of one certificate or one bundle in DER.
void Collect(std::string_view der, std::vector<std::string>* found) {
  if (const X509Ptr single{FromDer(d2i_X509, der)}) {
    return found->push_back(ToDer(i2d_X509, single.get()));
  }
  const base::CPtr<PKCS7, PKCS7_free> bundle(FromDer(d2i_PKCS7, der));
  if (!bundle || !PKCS7_type_is_signed(bundle.get()) || !bundle->d.sign) return;
  for (int i = 0; i < sk_X509_num(bundle->d.sign->cert); ++i) {
    found->push_back(ToDer(i2d_X509, sk_X509_value(bundle->d.sign->cert, i)));
  }
}

// The contents of the PEM blocks in `text`.
std::vector<std::string> ReadPemBlocks(std::string_view text) {
  EnsureOpenSSLInit();
  const BioPtr input(BIO_new_mem_buf(text.data(), text.size()));
  std::vector<std::string> blocks;
  char *name, *header;
  unsigned char* data;
  long size;
  while (input && PEM_read_bio(input.get(), &name, &header, &data, &size)) {
    blocks.emplace_back(data, data + size);
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_clear_free(data, size);
  }
  return blocks;
}

}  // namespace

std::optional<Certificate> Certificate::Parse(std::string_view data) {
  std::vector<std::string> blocks = ReadPemBlocks(data);
  if (blocks.empty()) blocks.emplace_back(data);
  std::vector<std::string> found;
  for (const std::string& block : blocks) Collect(block, &found);
  ERR_clear_error();
  if (found.empty()) return std::nullopt;

  Certificate result{found[0], {found.begin() + 1, found.end()}};
  for (const std::string& block : blocks) {
    result.AdoptKeyOf({.private_key = block});
  }
  return result;
}

std::string Certificate::ToPem() const {
  EnsureOpenSSLInit();
  const BioPtr output(BIO_new(BIO_s_mem()));
  PEM_write_bio(output.get(), PEM_STRING_X509, "",
                reinterpret_cast<const unsigned char*>(der.data()), der.size());
  return Drain(output.get());
}

std::string Certificate::GetIssuerDisplayName() const {
  const X509Ptr certificate(FromDer(d2i_X509, der));
  const X509_NAME* issuer = X509_get_issuer_name(certificate.get());
  for (const int field :
       {NID_commonName, NID_organizationName, NID_organizationalUnitName}) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(
        issuer, X509_NAME_get_index_by_NID(issuer, field, -1));
    unsigned char* text;
    const int size =
        entry ? ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(entry))
              : -1;
    if (size < 0) continue;
    std::string name(text, text + size);
    OPENSSL_free(text);
    return name;
  }
  return {};
}

bool Certificate::IsIssuedByAnyOf(
    const std::vector<std::string>& authorities) const {
  const auto has_such_issuer = [&](const std::string& encoded) {
    const X509Ptr certificate(FromDer(d2i_X509, encoded));
    return std::ranges::count(
               authorities, ToDer(i2d_X509_NAME,
                                  X509_get_issuer_name(certificate.get()))) > 0;
  };
  return has_such_issuer(der) ||
         std::ranges::any_of(intermediates, has_such_issuer);
}

void Certificate::AdoptKeyOf(const Certificate& other) {
  const X509Ptr certificate(FromDer(d2i_X509, der));
  const KeyPtr key(FromDer(d2i_AutoPrivateKey, other.private_key));
  if (key && X509_check_private_key(certificate.get(), key.get())) {
    private_key = other.private_key;
  }
  ERR_clear_error();
}

std::vector<Certificate> LoadClientCertificates(
    const std::filesystem::path& folder) {
  std::error_code error;
  std::set<std::filesystem::path> files;
  for (std::filesystem::directory_iterator entry(folder, error), end;
       entry != end; entry.increment(error)) {
    if (entry->is_regular_file(error)) files.insert(entry->path());
  }
  std::vector<Certificate> certificates;
  for (const auto& file : files) {
    const auto certificate =
        Certificate::Parse(base::ReadFileToString(file).value_or(""));
    if (certificate && !certificate->private_key.empty()) {
      certificates.push_back(*certificate);
    }
  }
  return certificates;
}

}  // namespace net
