#include "platform/desktop/internal/window_icon.h"

#include <algorithm>

#include "platform/base/internal/pixbuf.h"

namespace desktop {
namespace {

// Room for the overlay to be seen, yet GDK drops an icon that is too large for
// one request.
constexpr int kMinLengthWithOverlay = 32;
constexpr int kMaxLength = 192;

int GetLength(const base::Bitmap& bitmap) {
  return std::max(bitmap.size().width, bitmap.size().height);
}

// Fits `bitmap` into the middle of a square on the diagonal of `canvas`.
void Paint(GdkPixbuf* canvas, const base::Bitmap& bitmap, int offset,
           int length) {
  if (bitmap.IsEmpty()) return;
  const int width =
      std::max(bitmap.size().width * length / GetLength(bitmap), 1);
  const int height =
      std::max(bitmap.size().height * length / GetLength(bitmap), 1);
  const int x = offset + (length - width) / 2;
  const int y = offset + (length - height) / 2;
  gdk_pixbuf_composite(base::ToPixbuf(bitmap.Resized({width, height})).get(),
                       canvas, x, y, width, height, x, y, 1, 1,
                       GDK_INTERP_NEAREST, 255);
}

}  // namespace

base::GObjectPtr<GdkPixbuf> ComposeWindowIcon(const base::Image& icon,
                                              const base::Image& overlay) {
  const base::Bitmap below = icon.GetBitmap(/*scale=*/2);
  const base::Bitmap above = overlay.GetBitmap(/*scale=*/2);
  const int length =
      std::clamp(GetLength(below), above.IsEmpty() ? 0 : kMinLengthWithOverlay,
                 kMaxLength);
  if (length == 0) return nullptr;
  base::GObjectPtr<GdkPixbuf> canvas(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, length, length));
  gdk_pixbuf_fill(canvas.get(), 0);
  Paint(canvas.get(), below, 0, length);
  Paint(canvas.get(), above, length - length / 2, length / 2);
  return canvas;
}

}  // namespace desktop
