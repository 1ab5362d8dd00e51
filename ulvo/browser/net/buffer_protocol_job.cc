#include "ulvo/browser/net/buffer_protocol_job.h"

#include "ulvo/browser/net/string_protocol_job.h"

namespace ulvo {

void BufferProtocolJob::StartWithOptions(base::Value options) {
  const base::Value* buffer = &options;
  if (options.is_object()) {
    const auto data = options.find("data");
    buffer = data == options.end() ? nullptr : &*data;
  }
  if (!buffer || !buffer->is_binary()) {
    return NotifyFailed(net::ERR_NOT_IMPLEMENTED);
  }
  const auto& bytes = buffer->get_binary();
  Respond(GetScriptResponseHead(options),
          std::string(bytes.begin(), bytes.end()));
}

}  // namespace ulvo
