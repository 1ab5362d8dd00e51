#include "platform/net/net_errors.h"

#include <cerrno>

namespace net {

std::string ErrorToShortString(int error) {
  switch (error) {
    case OK:
      return "OK";
#define NET_ERROR(name, code) \
  case code:                  \
    return "ERR_" #name;
      NET_ERROR_LIST(NET_ERROR)
#undef NET_ERROR
  }
  return "ERR_<unknown>";
}

std::string ErrorToString(int error) {
  return "net::" + ErrorToShortString(error);
}

Error MapSystemError(int system_error) {
  constexpr std::pair<int, Error> kErrors[] = {
      {ENOENT, ERR_FILE_NOT_FOUND},
      {ENOTDIR, ERR_FILE_NOT_FOUND},
      {ENAMETOOLONG, ERR_FILE_NOT_FOUND},
      {EACCES, ERR_ACCESS_DENIED},
      {EPERM, ERR_ACCESS_DENIED},
      {EMFILE, ERR_INSUFFICIENT_RESOURCES},
      {ECONNREFUSED, ERR_CONNECTION_REFUSED},
      {ECONNRESET, ERR_CONNECTION_RESET},
      {EHOSTUNREACH, ERR_ADDRESS_UNREACHABLE},
      {ENETUNREACH, ERR_ADDRESS_UNREACHABLE},
      {ETIMEDOUT, ERR_CONNECTION_TIMED_OUT},
  };
  for (const auto& [from, to] : kErrors) {
    if (from == system_error) return to;
  }
  return ERR_FAILED;
}

}  // namespace net
