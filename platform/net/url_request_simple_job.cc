/*
 * Hands out a body held in memory, kMaxReadSize bytes at most per Read.
 */
#include "platform/net/url_request_simple_job.h"

namespace net {

void URLRequestSimpleJob::Respond(ResponseInfo response, std::string body) {
  body_ = std::move(body);
  response.content_length = body_.size();
  NotifyHeadersComplete(std::move(response));
}

void URLRequestSimpleJob::Read() {
  // At the end, substr gives an empty piece, which ends the body.
  std::string piece = body_.substr(offset_, kMaxReadSize);
  offset_ += piece.size();
  NotifyReadComplete(std::move(piece));
}

}  // namespace net
