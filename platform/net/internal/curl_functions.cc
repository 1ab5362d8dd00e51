/*
 * Loads libcurl's table on first use and records that the attempt was made.
 */
#include "platform/net/internal/curl_functions.h"

#include <atomic>

#include "platform/net/openssl_init.h"

namespace net {
namespace {

std::atomic<bool> g_loaded = false;

}  // namespace

CurlFunctions::CurlFunctions() : FunctionTable("libcurl.so.4") {
  if (!complete()) return;
  // OpenSSL is set up first, before libcurl's own initialization can do it.
  EnsureOpenSSLInit();
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

bool HasCurl() {
  const bool has = base::GetFunctions<CurlFunctions>() != nullptr;
  // Set after a failure too: it means answered, not available.
  g_loaded = true;
  return has;
}

bool HasLoadedCurl() { return g_loaded; }

const CurlFunctions& Curl() { return *base::GetFunctions<CurlFunctions>(); }

}  // namespace net
