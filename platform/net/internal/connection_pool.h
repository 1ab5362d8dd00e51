// Drives libcurl's transfers from the message loop, and keeps their connections
// open for later ones. Its transfers share its ownership. IO thread.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/base/fd_watcher.h"
#include "platform/base/glib_ptr.h"
#include "platform/base/timer.h"
#include "platform/net/internal/curl_functions.h"

namespace net {

class ConnectionPool {
 public:
  // Loads libcurl only with its first transfer.
  ConnectionPool() = default;
  ConnectionPool(const ConnectionPool&) = delete;

  // Like libcurl's own callbacks, `done` must not add or remove a transfer.
  void Add(CURL* transfer, std::function<void(CURLcode)> done);
  void Remove(CURL* transfer);

 private:
  struct Watchers {
    std::optional<base::FdWatcher> readable;
    std::optional<base::FdWatcher> writable;
  };

  // Made with the first transfer.
  CURLM* multi();
  void Watch(curl_socket_t socket, int what);
  void SetTimer(long timeout_ms);
  void Act(curl_socket_t socket, int events);

  std::map<CURL*, std::function<void(CURLcode)>> transfers_;
  std::map<curl_socket_t, Watchers> watchers_;
  base::Timer timer_;
  // Last, since closing its connections still reaches the members above.
  CurlPtr<CURLM, &CurlFunctions::curl_multi_cleanup> multi_;
};

}  // namespace net
