// The functions of libcurl that the network layer calls, from the library
// opened on a worker as a page is sent to the network, or else for the first
// request that goes there (see base::FunctionTable):
// libcurl and the libraries that it needs in turn, a dozen of them, TLS and
// directory clients among them, are not loaded by processes that never make
// one.

#pragma once

#include <curl/curl.h>

#include <memory>

#include "platform/base/function_table.h"

namespace net {

struct CurlFunctions : base::FunctionTable {
  CurlFunctions();
  BASE_FUNCTION(curl_easy_cleanup);
  BASE_FUNCTION(curl_easy_getinfo);
  BASE_FUNCTION(curl_easy_init);
  BASE_FUNCTION(curl_easy_pause);
  BASE_FUNCTION(curl_easy_recv);
  BASE_FUNCTION(curl_easy_send);
  BASE_FUNCTION(curl_easy_setopt);
  BASE_FUNCTION(curl_global_init);
  BASE_FUNCTION(curl_multi_add_handle);
  BASE_FUNCTION(curl_multi_cleanup);
  BASE_FUNCTION(curl_multi_info_read);
  BASE_FUNCTION(curl_multi_init);
  BASE_FUNCTION(curl_multi_remove_handle);
  BASE_FUNCTION(curl_multi_setopt);
  BASE_FUNCTION(curl_multi_socket_action);
  BASE_FUNCTION(curl_slist_append);
  BASE_FUNCTION(curl_slist_free_all);
};

// Whether libcurl could be loaded, which a transaction asks before it makes a
// transfer. The first call loads it, which takes some milliseconds.
bool HasCurl();

// Whether HasCurl() has been answered already, and so answers at once.
bool HasLoadedCurl();

// The table, once HasCurl() has said yes.
const CurlFunctions& Curl();

// Owns what one of the table's functions frees, such as
// CurlPtr<CURL, &CurlFunctions::curl_easy_cleanup>.
template <auto kFree>
struct FreeWithCurl {
  template <typename T>
  void operator()(T* object) const {
    (Curl().*kFree)(object);
  }
};
template <typename T, auto kFree>
using CurlPtr = std::unique_ptr<T, FreeWithCurl<kFree>>;

}  // namespace net
