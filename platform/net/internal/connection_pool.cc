/*
 * Joins libcurl's multi interface to the message loop. libcurl says which sockets and what timeout
 * it waits for, and these become watchers and a timer; when one fires, Act() lets libcurl go on,
 * which may change them again. Act() then reports each transfer that has ended to the callback it
 * was added with.
 */
#include "platform/net/internal/connection_pool.h"

namespace net {

CURLM* ConnectionPool::multi() {
  if (multi_) return multi_.get();
  const CurlFunctions& curl = Curl();
  multi_.reset(curl.curl_multi_init());
  CURLM* const multi = multi_.get();
  // One request at a time on a connection, so that a paused one holds up no
  // other and fills no buffer.
  curl.curl_multi_setopt(multi, CURLMOPT_PIPELINING, CURLPIPE_NOTHING);
  curl.curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 256L);
  curl.curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
  curl.curl_multi_setopt(
      multi, CURLMOPT_SOCKETFUNCTION,
      +[](CURL*, curl_socket_t socket, int what, ConnectionPool* self, void*) {
        self->Watch(socket, what);
        return 0;
      });
  curl.curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  curl.curl_multi_setopt(
      multi, CURLMOPT_TIMERFUNCTION,
      +[](CURLM*, long timeout_ms, ConnectionPool* self) {
        self->SetTimer(timeout_ms);
        return 0;
      });
  return multi;
}

void ConnectionPool::Add(CURL* transfer, std::function<void(CURLcode)> done) {
  transfers_[transfer] = std::move(done);
  Curl().curl_multi_add_handle(multi(), transfer);
}

void ConnectionPool::Remove(CURL* transfer) {
  // Only a transfer that is still listed is taken from libcurl, so a second call does nothing.
  if (transfers_.erase(transfer)) {
    Curl().curl_multi_remove_handle(multi_.get(), transfer);
  }
}

void ConnectionPool::Watch(curl_socket_t socket, int what) {
  using Condition = base::FdWatcher::Condition;
  // `what` is the whole new set of events, not a change to it: going from both directions to
  // CURL_POLL_IN must leave only the readable watcher.
  watchers_.erase(socket);
  if (what == CURL_POLL_REMOVE) return;
  if (what & CURL_POLL_IN) {
    watchers_[socket].readable.emplace(socket, Condition::kReadable, [=, this] {
      Act(socket, CURL_CSELECT_IN);
    });
  }
  if (what & CURL_POLL_OUT) {
    watchers_[socket].writable.emplace(socket, Condition::kWritable, [=, this] {
      Act(socket, CURL_CSELECT_OUT);
    });
  }
}

void ConnectionPool::SetTimer(long timeout_ms) {
  // A negative timeout means that no timer is wanted. Zero still goes through the timer, as
  // libcurl must not be entered again from its own callback.
  if (timeout_ms < 0) return timer_.Stop();
  timer_.Start(std::chrono::milliseconds(timeout_ms),
               [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
}

void ConnectionPool::Act(curl_socket_t socket, int events) {
  int count;
  const CurlFunctions& curl = Curl();
  curl.curl_multi_socket_action(multi_.get(), socket, events, &count);
  // One event can end several transfers, so the queue is emptied each time.
  while (const CURLMsg* message =
             curl.curl_multi_info_read(multi_.get(), &count)) {
    transfers_.at(message->easy_handle)(message->data.result);
  }
}

}  // namespace net
