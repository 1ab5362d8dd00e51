#include "platform/net/url_request_data_job.h"

#include <libsoup/soup.h>

#include "platform/base/glib_ptr.h"
#include "platform/net/net_errors.h"

namespace net {

void URLRequestDataJob::Start() {
  base::GCharPtr type;
  const base::CPtr<GBytes, g_bytes_unref> bytes(soup_uri_decode_data_uri(
      request().url.spec().c_str(), base::OutPtr(type)));
  if (!bytes) return NotifyFailed(ERR_INVALID_URL);

  gsize size = 0;
  const auto* data =
      static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  ResponseInfo response;
  response.headers.Add("Content-Type", type ? type.get() : "text/plain");
  Respond(std::move(response), std::string(data, data + size));
}

}  // namespace net
