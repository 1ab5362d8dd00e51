/*
 * Decodes the whole URL in Start; URLRequestSimpleJob then hands out the payload piece by piece.
 */
#include "platform/net/url_request_data_job.h"

#include "platform/base/data_url.h"
#include "platform/net/net_errors.h"

namespace net {

void URLRequestDataJob::Start() {
  auto data = base::DataUrl::Parse(request().url.spec());
  if (!data) return NotifyFailed(ERR_INVALID_URL);
  Respond({.mime_type = data->mime_type, .charset = data->charset},
          std::move(data->payload));
}

}  // namespace net
