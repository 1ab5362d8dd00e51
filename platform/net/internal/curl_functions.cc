#include "platform/net/internal/curl_functions.h"

namespace net {

CurlFunctions::CurlFunctions() : FunctionTable("libcurl.so.4") {
  if (complete()) curl_global_init(CURL_GLOBAL_DEFAULT);
}

bool HasCurl() { return base::GetFunctions<CurlFunctions>() != nullptr; }

const CurlFunctions& Curl() { return *base::GetFunctions<CurlFunctions>(); }

}  // namespace net
