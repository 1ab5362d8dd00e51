#include "platform/net/openssl_init.h"

#include <openssl/conf.h>
#include <openssl/crypto.h>
#include <openssl/err.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace net {
namespace {

std::string& ConfigSection() {
  static auto* const section = new std::string;
  return *section;
}

}  // namespace

void SetOpenSSLConfigSection(std::string name) {
  ConfigSection() = std::move(name);
}

void EnsureOpenSSLInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The file is the one that OPENSSL_CONF names, or OpenSSL's own.
    const auto last_error = ERR_peek_last_error();
    OPENSSL_INIT_SETTINGS* const settings = OPENSSL_INIT_new();
    if (!ConfigSection().empty()) {
      OPENSSL_INIT_set_config_appname(settings, ConfigSection().c_str());
    }
    OPENSSL_INIT_set_config_file_flags(settings,
                                       CONF_MFLAGS_IGNORE_MISSING_FILE);
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, settings);
    OPENSSL_INIT_free(settings);
    if (ERR_peek_last_error() != last_error) {
      std::fputs("OpenSSL configuration error:\n", stderr);
      ERR_print_errors_fp(stderr);
    }
  });
}

}  // namespace net
