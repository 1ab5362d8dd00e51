#include "platform/net/gzip_filter.h"

#include <gio/gio.h>

namespace net {

GzipFilter::GzipFilter()
    : converter_(g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP)) {}

std::optional<std::string> GzipFilter::TakeOutput(size_t max) {
  std::string output(max, '\0');
  gsize written = 0;
  while (written == 0 && !ended_) {
    gsize consumed = 0;
    base::CPtr<GError, g_error_free> error;
    const GConverterResult result = g_converter_convert(
        G_CONVERTER(converter_.get()), input_.data(), input_.size(),
        output.data(), output.size(), G_CONVERTER_NO_FLAGS, &consumed, &written,
        base::OutPtr(error));
    if (result == G_CONVERTER_ERROR) {
      if (error->code == G_IO_ERROR_PARTIAL_INPUT) break;
      return std::nullopt;
    }
    input_.erase(0, consumed);
    ended_ = result == G_CONVERTER_FINISHED;
  }
  output.resize(written);
  return output;
}

}  // namespace net
