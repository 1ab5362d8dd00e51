/*
 * Holds immutable pixels behind a shared pointer, which is null for an empty bitmap, and scales
 * them through GdkPixbuf.
 */
#include "platform/base/bitmap.h"

#include "platform/base/internal/pixbuf.h"

namespace base {

Bitmap::Bitmap(Size size, std::vector<uint8_t> pixels) {
  // The amount must match exactly: 2 by 3 pixels need 24 bytes.
  if (size.IsEmpty() ||
      pixels.size() != kBytesPerPixel * size.width * size.height) {
    return;
  }
  size_ = size;
  pixels_ = std::make_shared<std::vector<uint8_t>>(std::move(pixels));
}

std::span<const uint8_t> Bitmap::pixels() const {
  if (IsEmpty()) return {};
  return *pixels_;
}

Bitmap Bitmap::Resized(Size size) const {
  if (IsEmpty() || size.IsEmpty()) return {};
  // Shares the existing pixels instead of scaling.
  if (size == size_) return *this;
  const GObjectPtr<GdkPixbuf> resized(gdk_pixbuf_scale_simple(
      ToPixbuf(*this).get(), size.width, size.height, GDK_INTERP_BILINEAR));
  return BitmapFromPixbuf(resized.get());
}

}  // namespace base
