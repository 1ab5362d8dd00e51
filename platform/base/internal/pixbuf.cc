/*
 * Converts bitmaps to and from GdkPixbuf, which is also the middle step to and from cairo
 * surfaces. The way out shares pixels with the pixbuf; the way back copies them into tightly
 * packed rows with alpha.
 */
#include "platform/base/internal/pixbuf.h"

#include <gdk/gdk.h>

namespace base {

GObjectPtr<GdkPixbuf> ToPixbuf(const Bitmap& bitmap) {
  if (bitmap.IsEmpty()) return nullptr;
  // The data pointer comes from `bitmap`, but what keeps it valid is the heap copy, deleted with
  // the last reference to the bytes. This relies on copies of a Bitmap sharing their pixels.
  const CPtr<GBytes, g_bytes_unref> bytes(g_bytes_new_with_free_func(
      bitmap.pixels().data(), bitmap.pixels().size(),
      [](gpointer copy) { delete static_cast<Bitmap*>(copy); },
      new Bitmap(bitmap)));
  const auto [width, height] = bitmap.size();
  return GObjectPtr<GdkPixbuf>(gdk_pixbuf_new_from_bytes(
      bytes.get(), GDK_COLORSPACE_RGB, /*has_alpha=*/true,
      /*bits_per_sample=*/8, width, height, Bitmap::kBytesPerPixel * width));
}

Bitmap BitmapFromPixbuf(GdkPixbuf* pixbuf) {
  if (!pixbuf) return {};
  if (!gdk_pixbuf_get_has_alpha(pixbuf)) {
    const GObjectPtr<GdkPixbuf> opaque(
        gdk_pixbuf_add_alpha(pixbuf, /*substitute_color=*/false, 0, 0, 0));
    // Recurses once at most, as the new pixbuf has alpha.
    return BitmapFromPixbuf(opaque.get());
  }
  const Size size{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)};
  const size_t row_bytes = Bitmap::kBytesPerPixel * size.width;
  // Rows may be padded, so the stride can exceed row_bytes and each row is copied separately.
  const size_t stride = gdk_pixbuf_get_rowstride(pixbuf);
  std::vector<uint8_t> pixels;
  pixels.reserve(row_bytes * size.height);
  for (int y = 0; y < size.height; ++y) {
    const uint8_t* row = gdk_pixbuf_read_pixels(pixbuf) + y * stride;
    pixels.insert(pixels.end(), row, row + row_bytes);
  }
  return {size, std::move(pixels)};
}

SurfacePtr ToSurface(const Bitmap& bitmap, float scale) {
  if (bitmap.IsEmpty()) return nullptr;
  SurfacePtr surface(
      gdk_cairo_surface_create_from_pixbuf(ToPixbuf(bitmap).get(), 1, nullptr));
  // GDK takes only a whole scale, so the fractional one is set here: 300 pixels at 1.5 cover 200
  // units.
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  return surface;
}

Bitmap BitmapFromSurface(cairo_surface_t* surface) {
  if (!surface) return {};
  const Size size{cairo_image_surface_get_width(surface),
                  cairo_image_surface_get_height(surface)};
  if (size.IsEmpty()) return {};
  const GObjectPtr<GdkPixbuf> pixbuf(
      gdk_pixbuf_get_from_surface(surface, 0, 0, size.width, size.height));
  return BitmapFromPixbuf(pixbuf.get());
}

}  // namespace base
