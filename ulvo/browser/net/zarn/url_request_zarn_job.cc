#include "ulvo/browser/net/zarn/url_request_zarn_job.h"

#include "platform/base/browser_threads.h"
#include "platform/net/net_errors.h"

namespace zarn {

void URLRequestZarnJob::Start() {
  auto ranges =
      net::HttpByteRange::Parse(request().headers.Get("Range").value_or(""));
  if (ranges.size() > 1) {
    return NotifyFailed(net::ERR_REQUEST_RANGE_NOT_SATISFIABLE);
  }
  ranges.resize(1);
  base::WorkerPool()->PostTaskAndReply(
      [body = body_, path = file_path_, range = ranges[0]] {
        return body->Open(path, range);
      },
      weak_factory_.Bind(&URLRequestZarnJob::DidOpen));
}

void URLRequestZarnJob::DidOpen(int error) {
  if (error != net::OK) return NotifyFailed(error);
  NotifyHeadersComplete(body_->response());
}

void URLRequestZarnJob::Read() {
  base::WorkerPool()->PostTaskAndReply(
      [body = body_] {
        ReadResult result;
        result.error = body->Read(&result.piece);
        return result;
      },
      weak_factory_.Bind(&URLRequestZarnJob::DidRead));
}

void URLRequestZarnJob::DidRead(ReadResult result) {
  if (result.error != net::OK) return NotifyFailed(result.error);
  NotifyReadComplete(std::move(result.piece));
}

}  // namespace zarn
