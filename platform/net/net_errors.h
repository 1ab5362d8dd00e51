// The error codes of requests. Scripts see the numbers, and may fail a request
// with any number of their own, so errors travel as plain integers.

#pragma once

#include <string>

namespace net {

#define NET_ERROR_LIST(X)                       \
  X(IO_PENDING, -1)                             \
  X(FAILED, -2)                                 \
  X(ABORTED, -3)                                \
  X(FILE_NOT_FOUND, -6)                         \
  X(TIMED_OUT, -7)                              \
  X(ACCESS_DENIED, -10)                         \
  X(NOT_IMPLEMENTED, -11)                       \
  X(INSUFFICIENT_RESOURCES, -12)                \
  X(UPLOAD_STREAM_REWIND_NOT_SUPPORTED, -25)    \
  X(CONNECTION_CLOSED, -100)                    \
  X(CONNECTION_RESET, -101)                     \
  X(CONNECTION_REFUSED, -102)                   \
  X(CONNECTION_FAILED, -104)                    \
  X(NAME_NOT_RESOLVED, -105)                    \
  X(INTERNET_DISCONNECTED, -106)                \
  X(SSL_PROTOCOL_ERROR, -107)                   \
  X(ADDRESS_UNREACHABLE, -109)                  \
  X(SSL_CLIENT_AUTH_CERT_NEEDED, -110)          \
  X(TUNNEL_CONNECTION_FAILED, -111)             \
  X(CONNECTION_TIMED_OUT, -118)                 \
  X(SOCKS_CONNECTION_FAILED, -120)              \
  X(PROXY_CONNECTION_FAILED, -130)              \
  X(MANDATORY_PROXY_CONFIGURATION_FAILED, -131) \
  X(CERT_COMMON_NAME_INVALID, -200)             \
  X(CERT_DATE_INVALID, -201)                    \
  X(CERT_AUTHORITY_INVALID, -202)               \
  X(CERT_INVALID, -207)                         \
  X(INVALID_URL, -300)                          \
  X(UNKNOWN_URL_SCHEME, -302)                   \
  X(TOO_MANY_REDIRECTS, -310)                   \
  X(UNSAFE_REDIRECT, -311)                      \
  X(UNSAFE_PORT, -312)                          \
  X(INVALID_RESPONSE, -320)                     \
  X(EMPTY_RESPONSE, -324)                       \
  X(REQUEST_RANGE_NOT_SATISFIABLE, -328)        \
  X(CONTENT_DECODING_FAILED, -330)              \
  X(CONTENT_LENGTH_MISMATCH, -354)

enum Error : int {
  OK = 0,
#define NET_ERROR(name, code) ERR_##name = code,
  NET_ERROR_LIST(NET_ERROR)
#undef NET_ERROR
};

// For example "ERR_FILE_NOT_FOUND", and "net::ERR_FILE_NOT_FOUND".
std::string ErrorToShortString(int error);
std::string ErrorToString(int error);

// The counterpart of a value of errno.
Error MapSystemError(int system_error);

}  // namespace net
